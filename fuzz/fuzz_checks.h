// Checks the fuzz targets make beyond the sanitizers' own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brivel::fuzz {

// A broken promise of the listing: reported and turned into a finding.
[[noreturn]] inline void fail(const char* why) {
    std::fprintf(stderr, "brivel fuzz: %s\n", why);
    std::abort();
}

// What a terminal may receive: printable bytes, newlines and tabs.
inline bool safe_on_terminal(std::string_view text) {
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte != '\n' && byte != '\t' && (byte < 0x20 || byte > 0x7E)) return false;
    }
    return true;
}

}  // namespace brivel::fuzz

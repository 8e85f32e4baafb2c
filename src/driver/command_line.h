// The command line: options only in the first argument, one cluster of
// letters after a '-', a hexadecimal SYSTOP for each s, then the file name;
// or, as the whole first argument, --help or --version.
#pragma once

#include <cstdint>
#include <string>

#include "common/options.h"

namespace brivel {

// The program's version, as project() in CMakeLists.txt gives it ("0.4").
extern const char kVersion[];

struct CommandLine {
    bool show_usage = false;    // end at once with the usage text, status 0
    bool show_version = false;  // end at once with the version line, status 0
    char unknown_option = 0;    // the character that stopped the scan, if any
    Options options;
    FileType file_type = FileType::Mtx;
    bool kind_given = false;  // a kind letter (m, r, x, f) chose file_type
    std::uint16_t systop = kDefaultSystop;
    std::string file_name;
    std::string option_argument;  // the first argument when it holds options
};

CommandLine scan_command_line(int argc, const char* const* argv);

// Reads text the way "%x" does: white space, a sign, an optional 0x, hex
// digits. Returns false when no number is there; value gets its low 16 bits.
bool scan_hex(const char* text, std::uint16_t& value);

void print_usage();

// "brivel <version>\n".
void print_version();

}  // namespace brivel

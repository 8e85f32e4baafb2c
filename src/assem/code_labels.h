// The labels of a code file's listing: the places in its code that a jump,
// a call or a restart of the same code reaches, where an instruction
// starts. Each is named L and its address in four hexadecimal digits.
#pragma once

#include <cstdint>
#include <vector>

namespace brivel {

struct CodeLabels {
    std::uint16_t base = 0;          // the address of the code's first byte
    std::vector<std::uint8_t> at;    // per code offset: 1 where a label stands

    bool has(std::uint16_t address) const {
        const auto offset = static_cast<std::uint16_t>(address - base);
        return offset < at.size() && at[offset] != 0;
    }
};

}  // namespace brivel

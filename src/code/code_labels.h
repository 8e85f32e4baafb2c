// The labels of a code file's listing: the places in its code that a jump,
// a call or a restart of the same code reaches, where an instruction
// starts. Each is named L and its address in four hexadecimal digits.
#pragma once

#include <cstdint>
#include <vector>

namespace brivel {

struct CodeLabels {
    static constexpr std::uint8_t kStart = 1;    // an instruction starts here
    static constexpr std::uint8_t kReached = 2;  // a jump, call or restart lands here
    static constexpr std::uint8_t kLabel = kStart | kReached;

    std::uint16_t base = 0;           // the address of the code's first byte
    std::vector<std::uint8_t> marks;  // per code offset

    bool has(std::uint16_t address) const {
        const auto offset = static_cast<std::uint16_t>(address - base);
        return offset < marks.size() && marks[offset] == kLabel;
    }
};

}  // namespace brivel

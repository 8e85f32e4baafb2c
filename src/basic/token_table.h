// The texts that MTX BASIC prints for its keyword tokens 0x80..0xFD. All the
// spacing of a listed line comes from these texts; the lister adds none.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace brivel {

constexpr std::uint8_t kFirstToken = 0x80;
constexpr std::uint8_t kLastToken = 0xFD;
constexpr std::uint8_t kCodeToken = 0xC2;  // CODE: the rest of the line is an ASSEM block

// Indexed by token - 0x80.
extern const std::array<std::string_view, kLastToken - kFirstToken + 1> token_table;

// The text of a token byte; empty for a byte outside 0x80..0xFD, which has
// no entry.
std::string_view token_text(std::uint8_t token);

}  // namespace brivel

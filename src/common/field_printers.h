// One line per MTX system variable, for the -S listing. Each printer moves
// the cursor and the index over its field whether or not it prints.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bytes.h"

namespace brivel {

int show_sysvar_byte(std::uint16_t& cursor, Bytes buffer, std::uint16_t& index, std::uint8_t& value,
                     std::string_view label, std::string_view description);
int show_sysvar_word(std::uint16_t& cursor, Bytes buffer, std::uint16_t& index, std::uint16_t& value,
                     std::string_view label, std::string_view description);
int show_sysvar_bytes(std::uint16_t& cursor, Bytes buffer, std::uint16_t& index, std::uint16_t n,
                      std::string_view label, std::string_view description);

}  // namespace brivel

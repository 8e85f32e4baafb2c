// One line per MTX system variable, for the -S listing. Each printer moves
// the walk over its field whether or not it prints.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/region.h"

namespace brivel {

void show_sysvar_byte(Region& walk, std::uint8_t& value, std::string_view label, std::string_view description);
void show_sysvar_word(Region& walk, std::uint16_t& value, std::string_view label, std::string_view description);
void show_sysvar_bytes(Region& walk, std::uint16_t n, std::string_view label, std::string_view description);

}  // namespace brivel

// The two restarts of the MTX's ROM that read the bytes after the RST and
// return after them, so that those bytes are data, not instructions: the
// one rule that the emulated MTX's stand-in ROM and the walk over code
// share.
//   RST 0x10 (screen output): control bytes follow, read while the one
//     just read has bit 5 set; one from 0x80 to 0xBF is followed by (byte
//     AND 0x1F) characters to print.
//   RST 0x28: one byte follows, the number of the routine to call.
#pragma once

#include <cstdint>

namespace brivel {

constexpr std::uint16_t kRestartScreenOutput = 0x0010;
constexpr std::uint16_t kRestartRoutineNumber = 0x0028;

// The bytes that one control byte after RST 0x10 takes: itself and the
// characters that follow it.
constexpr std::uint32_t screen_control_length(std::uint8_t control) {
    return control >= 0x80 && control <= 0xBF ? 1u + (control & 0x1Fu) : 1u;
}

// Whether another control byte follows this one.
constexpr bool another_control_follows(std::uint8_t control) { return (control & 0x20) != 0; }

}  // namespace brivel

// The five-byte real of MTX BASIC: the value of every numeric variable and
// of every element of a numeric array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace brivel {

// Bytes in memory order: mantissa bits 0..7, 8..15, 16..23, then the sign in
// bit 7 with mantissa bits 24..30, then the exponent in excess 0x80. Bit 31
// of the mantissa is always 1 and not stored.
using MtxReal = std::span<const std::uint8_t, 5>;

// The room for the text of any real and its terminating zero: the longest,
// for five bytes 0xFF, is 50 characters.
inline constexpr std::size_t kMtxRealTextSize = 64;

// The text of the number, written at out, which has room for
// kMtxRealTextSize characters, without a terminating zero: zero (five zero
// bytes) as "0", anything else as a sign character ('-' or a space) and the
// magnitude with nine decimals, the magnitude first cut down to a whole
// multiple of 2^-32. Returns the end of the text.
char* put_mtx_real(char* out, MtxReal number);

}  // namespace brivel

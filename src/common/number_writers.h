// The one way a number becomes text in a listing: decimal, and hexadecimal
// of a fixed least number of digits. The put_ forms write into a caller's
// buffer (a line laid out in place), the out_ forms through the output
// layer. The rare messages are formatted by out_format instead.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brivel {

// The hexadecimal digits, upper case. Setting bit 5 of a digit gives its
// lower-case form ('0'..'9' already have it).
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

enum class HexCase { Upper, Lower };

// The most characters any writer below puts down: a decimal of a 64-bit
// value with its sign, or eight hex digits.
inline constexpr int kNumberTextSize = 20;

// printf's "%0<digits>X" ("%0<digits>x" in lower case) of value: at least
// digits digits (1 to 8), with leading zeros, and more when the value needs
// them. Returns the end of the text.
inline char* put_hex(char* out, std::uint32_t value, int digits, HexCase letters = HexCase::Upper) {
    int count = digits;
    if (digits < 8 && (value >> (4 * digits)) != 0) count = (std::bit_width(value) + 3) / 4;
    const char lower = letters == HexCase::Lower ? 0x20 : 0;
    for (int i = count; i-- > 0; value >>= 4) out[i] = static_cast<char>(kHexDigits[value & 0xF] | lower);
    return out + count;
}

// The two digits of every byte, "00" to "FF", made from the digits above.
inline constexpr auto kHexPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) pairs[byte] = {kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    return pairs;
}();

// printf's "%02X" ("%02x" in lower case) of a byte. Returns the end of the
// text.
inline char* put_hex_byte(char* out, std::uint8_t byte, HexCase letters = HexCase::Upper) {
    std::memcpy(out, kHexPairs[byte].data(), 2);
    if (letters == HexCase::Lower) {
        out[0] = static_cast<char>(out[0] | 0x20);
        out[1] = static_cast<char>(out[1] | 0x20);
    }
    return out + 2;
}

// "0x%04X", the way every listing writes an MTX address. Returns the end of
// the text.
inline char* put_address(char* out, std::uint16_t address) {
    out[0] = '0';
    out[1] = 'x';
    return put_hex_byte(put_hex_byte(out + 2, static_cast<std::uint8_t>(address >> 8)),
                        static_cast<std::uint8_t>(address));
}

// printf's "%<width>X": as put_hex with digits 1, spaces in front up to width.
char* put_hex_padded(char* out, std::uint32_t value, int width, HexCase letters = HexCase::Upper);

// printf's "%d" (and "%u") of value. Returns the end of the text.
inline char* put_decimal(char* out, std::int64_t value) {
    return std::to_chars(out, out + kNumberTextSize, value).ptr;
}

// The same texts through the output layer.
void out_hex(std::uint32_t value, int digits, HexCase letters = HexCase::Upper);

}  // namespace brivel

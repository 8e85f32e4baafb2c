#include "variables/mtx_real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/number_writers.h"

namespace brivel {

namespace {

// Magnitudes below 2^32 (exponent bytes up to 0xA0, every value a BASIC
// program is likely to hold) are written with integer arithmetic alone: the
// whole part, and the fraction of 2^-32 units turned into nine decimals,
// rounded to nearest with ties to even, which is how printf ("%9.9f")
// rounds the exact value. Converting the double takes several times as
// long, and a large variable area is mostly numbers.
std::size_t format_small_magnitude(char* out, char sign, std::uint32_t mantissa, std::uint8_t exponent) {
    std::uint64_t whole = 0;
    std::uint64_t fraction = 0;  // in units of 2^-32
    if (exponent >= 0x80) {
        unsigned k = exponent - 0x80u;  // integer bits, 0..32
        whole = k == 0 ? 0 : std::uint64_t{mantissa} >> (32 - k);
        fraction = (std::uint64_t{mantissa} << k) & 0xFFFFFFFFu;
    } else {
        unsigned shift = 0x80u - exponent;  // 1..128
        fraction = shift >= 32 ? 0 : mantissa >> shift;
    }
    std::uint64_t scaled = fraction * 1000000000u;  // below 2^62
    std::uint64_t decimals = scaled >> 32;
    std::uint64_t rest = scaled & 0xFFFFFFFFu;
    if (rest > 0x80000000u || (rest == 0x80000000u && (decimals & 1) != 0)) ++decimals;
    if (decimals == 1000000000u) {
        decimals = 0;
        ++whole;
    }

    out[0] = sign;
    std::size_t length = static_cast<std::size_t>(put_decimal(out + 1, static_cast<std::int64_t>(whole)) - out);
    out[length++] = '.';
    for (int i = 8; i >= 0; --i) {
        out[length + static_cast<std::size_t>(i)] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return length + 9;
}

}  // namespace

char* format_mtx_real(char* text, std::size_t size, MtxReal number) {
    if (size == 0) return text;
    std::memset(text, 0, size);

    if (number[0] == 0 && number[1] == 0 && number[2] == 0 && number[3] == 0 && number[4] == 0) {
        if (size > 1) text[0] = '0';
        return text;
    }
    std::uint32_t mantissa = 0x80000000u | (static_cast<std::uint32_t>(number[3] & 0x7F) << 24) |
                             (static_cast<std::uint32_t>(number[2]) << 16) |
                             (static_cast<std::uint32_t>(number[1]) << 8) | number[0];
    char sign = (number[3] & 0x80) != 0 ? '-' : ' ';
    char whole_text[kMtxRealTextSize];
    std::size_t length = 0;
    if (number[4] <= 0xA0) {
        length = format_small_magnitude(whole_text, sign, mantissa, number[4]);
    } else {
        // A larger magnitude m * 2^(exponent - 160) is a whole number of at
        // most 32 significant bits: the double holds it exactly, and its
        // nine decimals are zeros.
        whole_text[0] = sign;
        const double magnitude = std::ldexp(static_cast<double>(mantissa), number[4] - 160);
        const auto written = std::to_chars(whole_text + 1, whole_text + sizeof whole_text, magnitude,
                                           std::chars_format::fixed, 9);
        length = static_cast<std::size_t>(written.ptr - whole_text);
    }
    std::memcpy(text, whole_text, std::min(length, size - 1));  // cut to fit
    return text;
}

std::string format_mtx_real(MtxReal number) {
    char text[kMtxRealTextSize];
    return format_mtx_real(text, sizeof text, number);
}

}  // namespace brivel

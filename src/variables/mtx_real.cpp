#include "variables/mtx_real.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace brivel {

namespace {

// The magnitude m * 2^(exponent - 160), with every bit worth less than 2^-32
// dropped. The result never holds more than 32 significant bits, so the
// double is exact and printf rounds the true value.
double truncated_magnitude(std::uint32_t mantissa, std::uint8_t exponent) {
    if (exponent >= 0x80) {
        // 2^(exponent - 160) is at least 2^-32: no bit of m falls below 2^-32.
        return std::ldexp(static_cast<double>(mantissa), exponent - 160);
    }
    unsigned shift = 0x80u - exponent;  // 1..128
    std::uint32_t fraction = shift >= 32 ? 0 : mantissa >> shift;
    return std::ldexp(static_cast<double>(fraction), -32);
}

// Magnitudes below 2^32 (exponent bytes up to 0xA0, every value a BASIC
// program is likely to hold) are written with integer arithmetic alone: the
// whole part, and the fraction of 2^-32 units turned into nine decimals,
// rounded to nearest with ties to even, which is how printf rounds the exact
// value. printf's conversion of the double takes ten times as long, and a
// large variable area is mostly numbers.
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

    char digits[12];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    std::size_t length = 0;
    out[length++] = sign;
    while (count > 0) out[length++] = digits[--count];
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
        std::snprintf(text, size, "0");
        return text;
    }
    std::uint32_t mantissa = 0x80000000u | (static_cast<std::uint32_t>(number[3] & 0x7F) << 24) |
                             (static_cast<std::uint32_t>(number[2]) << 16) |
                             (static_cast<std::uint32_t>(number[1]) << 8) | number[0];
    char sign = (number[3] & 0x80) != 0 ? '-' : ' ';
    if (number[4] <= 0xA0) {
        char whole_text[32];  // a sign, 10 digits, the point and 9 decimals
        std::size_t length = format_small_magnitude(whole_text, sign, mantissa, number[4]);
        std::memcpy(text, whole_text, std::min(length, size - 1));  // cut to fit, as snprintf cuts
        return text;
    }
    std::snprintf(text, size, "%c%9.9lf", sign, truncated_magnitude(mantissa, number[4]));
    return text;
}

std::string format_mtx_real(MtxReal number) {
    char text[64];  // the longest text, for five bytes 0xFF, is 50 characters
    return format_mtx_real(text, sizeof text, number);
}

}  // namespace brivel

#include "variables/mtx_real.h"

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
    std::snprintf(text, size, "%c%9.9lf", sign, truncated_magnitude(mantissa, number[4]));
    return text;
}

std::string format_mtx_real(MtxReal number) {
    char text[64];  // the longest text, for five bytes 0xFF, is 50 characters
    return format_mtx_real(text, sizeof text, number);
}

}  // namespace brivel

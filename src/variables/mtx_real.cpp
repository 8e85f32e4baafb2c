#include "variables/mtx_real.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/number_writers.h"

namespace brivel {

namespace {

// The hundred pairs of decimal digits, "00" to "99": the nine decimals of
// every real go down two at a time.
constexpr std::array<std::array<char, 2>, 100> kDecimalPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        pairs[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    }
    return pairs;
}();

void put_pair(char* out, std::uint32_t pair) { std::memcpy(out, kDecimalPairs[pair].data(), 2); }

// value (below 10^9) as nine digits, with leading zeros.
void put_nine_digits(char* out, std::uint32_t value) {
    out[0] = static_cast<char>('0' + value / 100000000u);
    value %= 100000000u;
    const std::uint32_t high = value / 10000u;
    const std::uint32_t low = value % 10000u;
    put_pair(out + 1, high / 100u);
    put_pair(out + 3, high % 100u);
    put_pair(out + 5, low / 100u);
    put_pair(out + 7, low % 100u);
}

// Magnitudes below 2^32 (exponent bytes up to 0xA0, every value a BASIC
// program is likely to hold) are written with integer arithmetic alone: the
// whole part, and the fraction of 2^-32 units turned into nine decimals,
// rounded to nearest with ties to even, which is how printf ("%9.9f")
// rounds the exact value.
char* put_small_magnitude(char* out, std::uint32_t mantissa, std::uint8_t exponent) {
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

    out = put_decimal(out, static_cast<std::int64_t>(whole));
    *out++ = '.';
    put_nine_digits(out, static_cast<std::uint32_t>(decimals));
    return out + 9;
}

}  // namespace

char* put_mtx_real(char* out, MtxReal number) {
    if (number[0] == 0 && number[1] == 0 && number[2] == 0 && number[3] == 0 && number[4] == 0) {
        *out = '0';
        return out + 1;
    }
    std::uint32_t mantissa = 0x80000000u | (static_cast<std::uint32_t>(number[3] & 0x7F) << 24) |
                             (static_cast<std::uint32_t>(number[2]) << 16) |
                             (static_cast<std::uint32_t>(number[1]) << 8) | number[0];
    *out++ = (number[3] & 0x80) != 0 ? '-' : ' ';
    if (number[4] <= 0xA0) return put_small_magnitude(out, mantissa, number[4]);
    // A larger magnitude m * 2^(exponent - 160) is a whole number of at
    // most 32 significant bits: the double holds it exactly, and its nine
    // decimals are zeros. The sign is already down, so one character less.
    const double magnitude = std::ldexp(static_cast<double>(mantissa), number[4] - 160);
    return std::to_chars(out, out + kMtxRealTextSize - 1, magnitude, std::chars_format::fixed, 9).ptr;
}

}  // namespace brivel

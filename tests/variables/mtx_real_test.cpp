// Five-byte MTX reals as text: the table of known values, and a check of
// every exponent byte against exact decimal arithmetic and the C library.
#include "variables/mtx_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <array>
#include <random>
#include <string>

namespace brivel {
namespace {

using Real = std::array<std::uint8_t, 5>;

// The text as a listing line takes it.
std::string real_text(MtxReal number) {
    char text[kMtxRealTextSize];
    return std::string(text, put_mtx_real(text, number));
}

struct KnownReal {
    Real bytes;
    std::string text;
};

TEST(MtxReal, KnownValuesPrintAsTheMtxShowsThem) {
    const KnownReal cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x00}, "0"},
        {{0x00, 0x00, 0x00, 0x00, 0x80}, " 0.500000000"},
        {{0x00, 0x00, 0x00, 0x00, 0x81}, " 1.000000000"},
        {{0x00, 0x00, 0x00, 0x80, 0x81}, "-1.000000000"},
        {{0x00, 0x00, 0x00, 0x20, 0x82}, " 2.500000000"},
        {{0x00, 0x00, 0x00, 0x48, 0x87}, " 100.000000000"},
        {{0x00, 0x00, 0x40, 0x1C, 0x8E}, " 10000.000000000"},
        {{0xCD, 0xCC, 0xCC, 0x4C, 0x7D}, " 0.100000000"},
        // The bits below 2^-32 are dropped before rounding: the full value,
        // 0.12136660557..., would round to ...606.
        {{0x0E, 0x0E, 0x8F, 0x78, 0x7D}, " 0.121366605"},
        {{0xFF, 0xFF, 0xFF, 0x7F, 0x9F}, " 2147483647.500000000"},
        {{0x00, 0x00, 0x00, 0x00, 0xA0}, " 2147483648.000000000"},
        {{0x00, 0x00, 0x00, 0x00, 0xA1}, " 4294967296.000000000"},
        {{0x00, 0x00, 0x00, 0x00, 0x61}, " 0.000000000"},
        {{0x01, 0x00, 0x00, 0x00, 0x00}, " 0.000000000"},
        {{0x00, 0x00, 0x00, 0x80, 0x00}, "-0.000000000"},
        // 2^127 - 2^95, all 39 integer digits.
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-170141183420855150474555134919112130560.000000000"},
    };
    for (const KnownReal& known : cases) {
        EXPECT_EQ(real_text(known.bytes), known.text)
            << std::hex << int(known.bytes[0]) << ' ' << int(known.bytes[1]) << ' ' << int(known.bytes[2])
            << ' ' << int(known.bytes[3]) << ' ' << int(known.bytes[4]);
    }
}

// The expected text worked out in decimal, digit by digit, with none of the
// binary shifting and rounding of the listing's own code. A decimal is a
// string of digits, most significant first.
std::string times(std::string digits, int factor) {
    int carry = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        int product = (digits[i] - '0') * factor + carry;
        digits[i] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    return digits;
}

// The decimal halved, rounded down (long division by 2).
std::string halved(const std::string& digits) {
    std::string result;
    int rest = 0;
    for (char digit : digits) {
        int value = rest * 10 + (digit - '0');
        result += static_cast<char>('0' + value / 2);
        rest = value % 2;
    }
    std::size_t first = result.find_first_not_of('0');
    return first == std::string::npos ? "0" : result.substr(first);
}

// Adds one to a decimal of fixed length; a carry out of the top adds a digit.
std::string plus_one(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// The MTX real is (mantissa / 2^32) * 2^(exponent - 128), the mantissa with
// its hidden top bit; the listing keeps whole units of 2^-32 of it, and
// prints nine decimals rounded to nearest, ties to even.
std::string exact_text(const Real& bytes) {
    if (bytes == Real{}) return "0";
    std::string units = std::to_string(0x80000000ull + ((bytes[3] & 0x7Full) << 24) + (bytes[2] << 16) +
                                       (bytes[1] << 8) + bytes[0]);
    for (int e = bytes[4]; e > 128; --e) units = times(units, 2);
    for (int e = bytes[4]; e < 128; ++e) units = halved(units);

    // units / 2^32 = units * 5^32 / 10^32: 32 decimals, all of them exact.
    std::string scaled = units;
    for (int i = 0; i < 32; ++i) scaled = times(scaled, 5);
    if (scaled.size() < 33) scaled.insert(0, 33 - scaled.size(), '0');
    std::string kept = scaled.substr(0, scaled.size() - 23);  // the whole part and nine decimals
    std::string dropped = scaled.substr(scaled.size() - 23);
    const std::string half = "5" + std::string(22, '0');
    bool odd = (kept.back() - '0') % 2 != 0;
    if (dropped > half || (dropped == half && odd)) kept = plus_one(kept);

    std::string whole = kept.substr(0, kept.size() - 9);
    std::size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    return std::string(1, (bytes[3] & 0x80) != 0 ? '-' : ' ') + whole + "." + kept.substr(kept.size() - 9);
}

// The same value by the C library's own conversion: the truncated magnitude
// has at most 32 significant bits, so the double holds it exactly and
// "%9.9lf" rounds the exact value.
std::string printf_text(const Real& bytes) {
    if (bytes == Real{}) return "0";
    std::uint64_t mantissa = 0x80000000u | (std::uint64_t(bytes[3] & 0x7F) << 24) | (std::uint64_t(bytes[2]) << 16) |
                             (std::uint64_t(bytes[1]) << 8) | bytes[0];
    int exponent = bytes[4];
    double magnitude = 0;
    if (exponent >= 128) {
        magnitude = std::ldexp(static_cast<double>(mantissa), exponent - 160);
    } else if (128 - exponent < 32) {
        magnitude = std::ldexp(static_cast<double>(mantissa >> (128 - exponent)), -32);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%c%9.9lf", (bytes[3] & 0x80) != 0 ? '-' : ' ', magnitude);
    return text;
}

TEST(MtxReal, ExactDecimalOfTruncatedValueHalfwayCasesRoundToEven) {
    // 2^-10 = 0.0009765625 and 3 * 2^-10 = 0.0029296875 end in a 5 after the
    // ninth decimal: the first rounds down to an even digit, the second up.
    Real low{0x00, 0x00, 0x00, 0x00, 0x77};
    Real high{0x00, 0x00, 0x00, 0x40, 0x78};
    EXPECT_EQ(exact_text(low), " 0.000976562");
    EXPECT_EQ(exact_text(high), " 0.002929688");
    EXPECT_EQ(real_text(low), exact_text(low));
    EXPECT_EQ(real_text(high), exact_text(high));
}

TEST(MtxReal, EveryExponentMatchesExactDecimalArithmetic) {
    std::mt19937 random(20240501u);  // fixed seed: the same patterns every run
    int mismatches = 0;
    for (int exponent = 0; exponent < 256; ++exponent) {
        for (int trial = 0; trial < 400; ++trial) {
            Real bytes;
            std::uint32_t bits = random();
            if (trial == 0) bits = 0;           // the bare hidden bit
            if (trial == 1) bits = 0xFFFFFFFF;  // every mantissa bit set
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
            bytes[4] = static_cast<std::uint8_t>(exponent);
            std::string expected = exact_text(bytes);
            std::string by_printf = printf_text(bytes);
            std::string actual = real_text(bytes);
            if ((actual != expected || by_printf != expected) && ++mismatches <= 10) {
                ADD_FAILURE() << "bytes " << std::hex << bits << " exponent " << exponent << ": got '" << actual
                              << "', exact '" << expected << "', printf '" << by_printf << "'";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace brivel

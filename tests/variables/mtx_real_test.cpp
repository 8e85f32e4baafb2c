// Five-byte MTX reals as text: the table of known values, and a check of
// every exponent byte against exact integer arithmetic.
#include "variables/mtx_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <array>
#include <cstring>
#include <random>
#include <string>

namespace brivel {
namespace {

using Real = std::array<std::uint8_t, 5>;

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
        EXPECT_EQ(format_mtx_real(known.bytes), known.text)
            << std::hex << int(known.bytes[0]) << ' ' << int(known.bytes[1]) << ' ' << int(known.bytes[2])
            << ' ' << int(known.bytes[3]) << ' ' << int(known.bytes[4]);
    }
}

TEST(MtxReal, ClearsTheWholeCallerBufferAndReturnsIt) {
    char text[32];
    std::memset(text, 'x', sizeof text);
    Real one{0x00, 0x00, 0x00, 0x00, 0x81};
    EXPECT_EQ(format_mtx_real(text, sizeof text, one), text);
    EXPECT_STREQ(text, " 1.000000000");
    for (std::size_t i = std::strlen(text); i < sizeof text; ++i) EXPECT_EQ(text[i], '\0') << i;

    std::memset(text, 'x', sizeof text);
    Real zero{};
    format_mtx_real(text, sizeof text, zero);
    EXPECT_STREQ(text, "0");
    EXPECT_EQ(text[sizeof text - 1], '\0');
}

TEST(MtxReal, ShortBufferHoldsAsMuchAsFitsAndStaysTerminated) {
    char text[6];
    Real hundred{0x00, 0x00, 0x00, 0x48, 0x87};
    format_mtx_real(text, sizeof text, hundred);
    EXPECT_STREQ(text, " 100.");
}

// The expected text worked out with integers only: the magnitude as a count
// of 2^-32 units, its whole part in 128 bits, the nine decimals rounded to
// nearest with ties to even, as printf rounds an exact binary value.
std::string exact_text(const Real& bytes) {
    if (bytes == Real{}) return "0";
    std::uint64_t mantissa = 0x80000000u | (std::uint64_t(bytes[3] & 0x7F) << 24) | (std::uint64_t(bytes[2]) << 16) |
                             (std::uint64_t(bytes[1]) << 8) | bytes[0];
    int exponent = bytes[4];

    unsigned __int128 whole = 0;
    std::uint64_t fraction = 0;  // in units of 2^-32
    if (exponent >= 160) {
        whole = static_cast<unsigned __int128>(mantissa) << (exponent - 160);
    } else if (exponent >= 128) {
        whole = mantissa >> (160 - exponent);
        fraction = (mantissa << (exponent - 128)) & 0xFFFFFFFFu;
    } else if (128 - exponent < 32) {
        fraction = mantissa >> (128 - exponent);
    }

    std::uint64_t scaled = fraction * 1000000000u;  // below 2^62
    std::uint64_t decimals = scaled >> 32;
    std::uint64_t rest = scaled & 0xFFFFFFFFu;
    if (rest > 0x80000000u || (rest == 0x80000000u && (decimals & 1) != 0)) ++decimals;
    if (decimals == 1000000000u) {
        decimals = 0;
        ++whole;
    }

    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    std::string decimal_digits = std::to_string(decimals);
    decimal_digits.insert(0, 9 - decimal_digits.size(), '0');
    return std::string(1, (bytes[3] & 0x80) != 0 ? '-' : ' ') + digits + "." + decimal_digits;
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
    EXPECT_EQ(format_mtx_real(low), exact_text(low));
    EXPECT_EQ(format_mtx_real(high), exact_text(high));
}

TEST(MtxReal, EveryExponentMatchesExactIntegerArithmetic) {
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
            std::string actual = format_mtx_real(bytes);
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

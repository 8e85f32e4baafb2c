// The number writers against printf, which the listings' text was first
// written with: every format the listings use, over the edges of each.
#include "common/number_writers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "common/output.h"

namespace brivel {
namespace {

// What printf makes of one value, as the text to compare with. The value goes through a variadic
// call, so its type must be the one the format names. The text must stay below 64 characters,
// since snprintf returns the full length even when it cuts the text.
std::string printed(const char* format, auto value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, value);
    return {text, static_cast<std::size_t>(length)};
}

// Values at the edges of a digit count, the 17-bit sums of the label
// listing, and a negative int as its 32-bit two's complement.
constexpr std::uint32_t kHexValues[] = {0,       1,       9,       0xA,        0xF,        0x10,      0xFF,
                                        0x100,   0xABC,   0xFFF,   0x1000,     0xFFFF,     0x10000,   0x1FFFE,
                                        0xFFFFF, 0x12345, 0xFFFFFEFF, 0x80000000, 0xFFFFFFFF};

// A writer's text put into a buffer; put_ writes nothing past the end it
// returns.
template <typename Put>
std::string put_text(Put put) {
    char buffer[kNumberTextSize + 1];
    std::string(sizeof buffer, '#').copy(buffer, sizeof buffer);
    char* end = put(buffer);
    EXPECT_EQ(std::string(end, buffer + sizeof buffer), std::string(buffer + sizeof buffer - end, '#'));
    return std::string(buffer, end);
}

// The same text put into a buffer and through the output layer: the two
// agree.
template <typename Put, typename Out>
std::string written(Put put, Out out) {
    const std::string text = put_text(put);
    OutputCapture capture;
    out();
    EXPECT_EQ(capture.text(), text);
    return text;
}

TEST(NumberWriters, HexIsPrintfsZeroPaddedHexOfEveryWidthTheListingsUse) {
    struct Width {
        int digits;
        const char* upper;
        const char* lower;
    };
    // The digits are a minimum, as in printf: 0x1FFFE at width 4 comes out as the five digits
    // 1FFFE, and 9 as 0009. Width 1 pads nothing.
    for (Width w : {Width{1, "%X", "%x"}, Width{2, "%02X", "%02x"}, Width{4, "%04X", "%04x"},
                    Width{8, "%08X", "%08x"}}) {
        for (std::uint32_t v : kHexValues) {
            EXPECT_EQ(written([&](char* b) { return put_hex(b, v, w.digits); }, [&] { out_hex(v, w.digits); }),
                      printed(w.upper, v));
            EXPECT_EQ(written([&](char* b) { return put_hex(b, v, w.digits, HexCase::Lower); },
                              [&] { out_hex(v, w.digits, HexCase::Lower); }),
                      printed(w.lower, v));
        }
    }
}

TEST(NumberWriters, HexByteIsPrintfsTwoDigitHexOfEveryByte) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        // The two digits are read by length below, so the test does not ask for a NUL after them.
        char text[3] = "##";
        EXPECT_EQ(put_hex_byte(text, static_cast<std::uint8_t>(byte)), text + 2);
        EXPECT_EQ(std::string(text, 2), printed("%02X", byte));
    }
}

TEST(NumberWriters, PaddedHexIsPrintfsSpacePaddedHex) {
    for (std::uint32_t v : kHexValues) {
        EXPECT_EQ(put_text([&](char* b) { return put_hex_padded(b, v, 4); }), printed("%4X", v));
        EXPECT_EQ(put_text([&](char* b) { return put_hex_padded(b, v, 2, HexCase::Lower); }), printed("%2x", v));
    }
}

TEST(NumberWriters, DecimalIsPrintfsDecimal) {
    constexpr std::int64_t kValues[] = {0,
                                        1,
                                        -1,
                                        9,
                                        10,
                                        -10,
                                        255,
                                        65535,
                                        65536,
                                        -259,
                                        std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::uint32_t>::max(),
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t v : kValues) {
        EXPECT_EQ(put_text([&](char* b) { return put_decimal(b, v); }), printed("%lld", static_cast<long long>(v)));
    }
}

}  // namespace
}  // namespace brivel

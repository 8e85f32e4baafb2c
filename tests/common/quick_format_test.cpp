/*
 * Holds out_format to the text snprintf makes of the same format and arguments. EXPECT_LIKE_PRINTF
 * runs both and compares them by length, so a NUL counts as a character; its arguments are
 * evaluated twice and must have no side effects, and its text must fit 512 characters. The tests
 * go from the listings' own formats through widths and signs to conversions that quick_format
 * declines. That function is also called directly, to see what it leaves in its output string when
 * it gives up.
 */
#include "common/quick_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "common/output.h"

namespace brivel {
namespace {

// out_format must write exactly what printf writes, on the quick path and
// on the vsnprintf one alike.
#define EXPECT_LIKE_PRINTF(...)                                    \
    do {                                                           \
        char want[512];                                            \
        int length = std::snprintf(want, sizeof want, __VA_ARGS__); \
        OutputCapture capture;                                     \
        out_format(__VA_ARGS__);                                   \
        EXPECT_EQ(capture.text(), std::string(want, static_cast<std::size_t>(length))) << #__VA_ARGS__; \
    } while (0)

TEST(QuickFormat, WritesWhatPrintfWritesForTheListingsFormats) {
    EXPECT_LIKE_PRINTF("0x%04X %s%02X\t\t; %s\n", 0xFA7A, "LSTPG:   ", 0x0F, "Number of 32kb pages -1");
    // A width without a 0 flag pads with a space, so the zero is shown as " 0".
    EXPECT_LIKE_PRINTF("Warning: Snapshot doesn't not start with a 0xff (0x%2x).\n", 0);
    EXPECT_LIKE_PRINTF("(0x%2x)", 0x1A);
    EXPECT_LIKE_PRINTF("{%4X}: ", 0xD);
    // A negative int is printed as its 32-bit two's complement: -257 gives FFFFFEFF, eight digits
    // in spite of the width of 4.
    EXPECT_LIKE_PRINTF("{%04X}: ", -257);
    EXPECT_LIKE_PRINTF("Unknown option - '%c'\n", 'q');
    EXPECT_LIKE_PRINTF("%c|", 0);  // a NUL is written as a character
    // Width and precision together make fixed columns: the twelve characters of the first text are
    // cut to eleven, the label to LOOPING_, and shorter texts are filled on the right.
    EXPECT_LIKE_PRINTF("%-11.11s %-8.8s %-20.20s %-30.30s\n", "DD 36 05 07 ", "LOOPING_LABEL:", "LD (IX+5),7",
                       " ;a comment longer than its thirty columns");
    EXPECT_LIKE_PRINTF("%-8.8s|%8s|%.0s|%s", "", "ab", "gone", "");
    EXPECT_LIKE_PRINTF("%02x %02x ", 0xab, 0x05);
    EXPECT_LIKE_PRINTF("100%% of %d", 7);
    EXPECT_LIKE_PRINTF("no conversion at all");
    EXPECT_LIKE_PRINTF("%5c|%-3c|", 'x', 'y');
}

TEST(QuickFormat, NumbersMatchPrintfAcrossWidthsAndSigns) {
    const int values[] = {0, 1, -1, 9, 10, 255, 256, 0xFFFF, 65536, -65536, 123456789, INT_MAX, INT_MIN};
    for (int v : values) {
        // With INT_MIN the five-column fields overflow and are written whole; with -1 and %05d the
        // sign comes before the zeros, as -0001.
        EXPECT_LIKE_PRINTF("%d|%5d|%-5d|%05d|%1d", v, v, v, v, v);
        EXPECT_LIKE_PRINTF("%u|%x|%X|%08X|%4x|%-6X|", static_cast<unsigned>(v), static_cast<unsigned>(v),
                           static_cast<unsigned>(v), static_cast<unsigned>(v), static_cast<unsigned>(v),
                           static_cast<unsigned>(v));
    }
}

TEST(QuickFormat, LeavesOtherConversionsToVsnprintfWithoutWritingHalfAField) {
    // In several of these a conversion of the common kind comes first, so the quick path may
    // already have made some text when it meets the one it declines.
    EXPECT_LIKE_PRINTF("%c%9.9lf", ' ', 0.1);
    EXPECT_LIKE_PRINTF("%d and %lu", 5, 6ul);
    EXPECT_LIKE_PRINTF("%s %+d", "sign", 3);
    EXPECT_LIKE_PRINTF("%.3d", 7);
    EXPECT_LIKE_PRINTF("%*d", 4, 2);
    EXPECT_LIKE_PRINTF("%#x", 255);

    // Directly: nothing of the format is appended before it gives up.
    std::string out = "kept";
    // quick_format takes a va_list, so a variadic lambda is needed to make one. The result is kept
    // in a variable because va_end has to run before the return.
    auto quick = [&out](const char* format, ...) {
        va_list args;
        va_start(args, format);
        bool done = quick_format(out, format, args);
        va_end(args);
        return done;
    };
    // The %d could be written but the %f could not. Had "ahead 1" been appended by then, a caller
    // that formats the whole again with vsnprintf would show it twice.
    EXPECT_FALSE(quick("ahead %d then %f", 1, 2.0));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(quick(" %04X", 0xBEEF));
    EXPECT_EQ(out, "kept BEEF");
}

TEST(QuickFormat, LongOutputIsWrittenWhole) {
    std::string long_text(1000, 'z');
    // With its brackets this is 402 characters, which fits the macro's buffer. The 2000 below
    // would not, so they are compared directly.
    EXPECT_LIKE_PRINTF("[%s]", long_text.substr(0, 400).c_str());
    OutputCapture capture;
    out_format("%s%s", long_text.c_str(), long_text.c_str());
    EXPECT_EQ(capture.text(), long_text + long_text);
}

}  // namespace
}  // namespace brivel

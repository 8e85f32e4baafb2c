// format_mtx_real on any five bytes and any text size.
//
//   bytes 0-4: the real, in memory order
//   byte 5:    the size of the caller's text (0..255), when present
//
// Besides the sanitizers it checks the text itself: "0" for five zero bytes,
// else a sign (' ' or '-'), digits, a point and nine decimals; and that a
// smaller text holds the start of the same text, ends inside its size and
// leaves every byte past its size alone.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "variables/mtx_real.h"

#include "fuzz_checks.h"

namespace {

using brivel::fuzz::fail;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void check_shape(const std::string& text, bool zero) {
    if (zero) {
        if (text != "0") fail("five zero bytes are not \"0\"");
        return;
    }
    if (text.size() < 12 || (text[0] != ' ' && text[0] != '-')) fail("no sign before the number");
    std::size_t point = text.size() - 10;
    if (text[point] != '.') fail("not nine decimals after the point");
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (i != point && !is_digit(text[i])) fail("a character that is no digit");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return -1;
    std::array<std::uint8_t, 5> bytes;
    std::memcpy(bytes.data(), data, 5);
    brivel::MtxReal number(bytes);
    bool zero = bytes == std::array<std::uint8_t, 5>{};

    std::string whole = brivel::format_mtx_real(number);
    check_shape(whole, zero);

    std::size_t text_size = size > 5 ? data[5] : 64;
    char text[256 + 16];
    std::memset(text, 0x55, sizeof text);
    brivel::format_mtx_real(text, text_size, number);
    for (std::size_t i = text_size; i < sizeof text; ++i) {
        if (text[i] != 0x55) fail("a byte written past the text's size");
    }
    if (text_size > 0) {
        std::size_t length = strnlen(text, text_size);
        if (length == text_size) fail("no terminating zero inside the text's size");
        if (length != std::min(whole.size(), text_size - 1)) fail("the cut text is not as long as it fits");
        if (whole.compare(0, length, text, length) != 0) fail("the cut text is not the start of the whole text");
    }
    return 0;
}

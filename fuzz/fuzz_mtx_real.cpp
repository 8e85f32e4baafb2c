// put_mtx_real on any five bytes.
//
//   bytes 0-4: the real, in memory order
//
// Besides the sanitizers it checks the text itself: "0" for five zero bytes,
// else a sign (' ' or '-'), digits, a point and nine decimals; and that it
// stays inside the room a listing line gives it.
#include <array>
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

    char text[brivel::kMtxRealTextSize + 16];
    std::memset(text, 0x55, sizeof text);
    const char* end = brivel::put_mtx_real(text, number);
    if (end < text || end > text + brivel::kMtxRealTextSize) fail("the text is longer than its room");
    for (const char* p = end; p < text + sizeof text; ++p) {
        if (*p != 0x55) fail("a byte written past the text's end");
    }
    check_shape(std::string(text, static_cast<std::size_t>(end - text)), zero);
    return 0;
}

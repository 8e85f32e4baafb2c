// What the output layer does to the file's bytes on a terminal and elsewhere.
#include "common/output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brivel {
namespace {

// The terminal setting outlives the test that makes it. Turning it off in the destructor keeps it
// from reaching later tests, even when an ASSERT leaves the test body early.
class TerminalSafety : public ::testing::Test {
protected:
    ~TerminalSafety() override { set_terminal_safe(false); }
};

std::vector<std::uint8_t> every_byte() {
    std::vector<std::uint8_t> bytes(256);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) bytes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    return bytes;
}

TEST_F(TerminalSafety, ShowsEveryByteOutsidePrintablesExceptNewlineAndTabAsQuestionMark) {
    set_terminal_safe(true);
    OutputCapture capture;
    out_file_bytes(every_byte());
    const std::string& text = capture.text();
    // An ASSERT, because the loop below indexes the text up to 255.
    ASSERT_EQ(text.size(), 256u);  // one character per byte: the columns stay
    for (int b = 0; b < 256; ++b) {
        char expected = (b == '\n' || b == '\t' || (b >= 0x20 && b <= 0x7E)) ? static_cast<char>(b) : '?';
        EXPECT_EQ(text[static_cast<std::size_t>(b)], expected) << "byte " << b;
    }
}

TEST_F(TerminalSafety, EveryFileByteRouteIsFiltered) {
    set_terminal_safe(true);
    OutputCapture capture;
    out_file_byte(0x1B);
    out_file_text("\x1B]0;title\x07");
    const std::uint8_t csi[] = {0x9B, '2', 'J'};
    out_file_bytes(csi);
    // The first two question marks are the single byte and the start of the text, both 0x1B. The
    // next two are the 0x07 that ends the text and the 0x9B that opens the array.
    EXPECT_EQ(capture.text(), "??]0;title??2J");
}

TEST_F(TerminalSafety, WritesFileBytesUnchangedWhenNotOnTerminal) {
    set_terminal_safe(false);
    OutputCapture capture;
    std::vector<std::uint8_t> bytes = every_byte();
    out_file_bytes(bytes);
    out_file_byte(0x1B);
    // The length is given because a plain C string would end at the NUL and lose both bytes.
    out_file_text(std::string("\0\x9B", 2));
    std::string expected(bytes.begin(), bytes.end());
    expected += '\x1B';
    expected += std::string("\0\x9B", 2);
    EXPECT_EQ(capture.text(), expected);
}

TEST_F(TerminalSafety, LeavesTheProgramsOwnTextAlone) {
    set_terminal_safe(true);
    OutputCapture capture;
    out_text("A\tB\n");
    out_format("%s|%02X\n", "x", 0x1B);
    EXPECT_EQ(capture.text(), "A\tB\nx|1B\n");
}

// The rare messages' route: whatever vsnprintf makes of the format, whole,
// however long, and with a NUL character as a character.
TEST(OutFormat, WritesWhatPrintfWritesWholeAtAnyLength) {
    const std::string long_text(1000, 'z');
    OutputCapture capture;
    // First 257 characters with the brackets, then 2000 below, so that neither a moderate nor a
    // large text may be cut.
    out_format("[%s]", long_text.substr(0, 255).c_str());
    EXPECT_EQ(capture.text(), "[" + long_text.substr(0, 255) + "]");
    capture.clear();
    out_format("%s%s", long_text.c_str(), long_text.c_str());
    EXPECT_EQ(capture.text(), long_text + long_text);
    capture.clear();
    out_format("%c|(0x%2x) %d%%", 0, 0x1A, -7);
    // The explicit 12 counts the leading NUL, which would otherwise end the expected string at
    // once.
    EXPECT_EQ(capture.text(), std::string("\0|(0x1a) -7%", 12));
}

TEST(OutputTarget, CaptureIsNoTerminal) {
    OutputCapture capture;
    EXPECT_FALSE(output_is_terminal());
}

}  // namespace
}  // namespace brivel

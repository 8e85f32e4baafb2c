// A line gathered in place comes out as it was put, whatever its length,
// with the file's bytes made safe for a terminal and nothing else changed.
#include "common/line_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/output.h"

namespace brivel {
namespace {

TEST(LineBuffer, WritesNothingUntilSentAndThenAllInOrder) {
    OutputCapture capture;
    LineBuffer line;
    line.text("0x").hex(0x4A2, 4).character(' ').decimal(-12).text(" (").hex(0x1FFFE, 4).character(')');
    EXPECT_EQ(capture.text(), "");
    line.send();
    EXPECT_EQ(capture.text(), "0x04A2 -12 (1FFFE)");
    line.send();  // an empty line adds nothing
    EXPECT_EQ(capture.text(), "0x04A2 -12 (1FFFE)");
}

TEST(LineBuffer, KeepsTheOrderAcrossPiecesLongerThanWhatIsLeftOrThanTheBuffer) {
    // Pieces of every length around the buffer's size, after a start that
    // leaves it part full, with numbers that land at its very end.
    for (std::size_t length : {1u, 100u, 499u, 500u, 511u, 512u, 513u, 1024u, 3000u}) {
        const std::string piece(length, 'x');
        std::string expected;
        OutputCapture capture;
        LineBuffer line;
        for (int round = 0; round < 3; ++round) {
            line.text("ab").text(piece).decimal(65535).character(',');
            expected += "ab" + piece + "65535,";
        }
        for (int i = 0; i < 200; ++i) {
            line.hex(static_cast<std::uint32_t>(i), 2).character(' ');
            char cell[4];
            std::snprintf(cell, sizeof cell, "%02X ", i);
            expected += cell;
        }
        line.send();
        EXPECT_EQ(capture.text(), expected) << length;
    }
}

TEST(LineBuffer, LinesLaidOutInPlaceFollowWhatWasPutBeforeThem) {
    // Claims of a whole line each, after starts that leave the buffer part
    // full, so that some fit what is left and some send it on first.
    for (std::size_t start : {0u, 1u, 430u, 431u, 432u, 511u}) {
        OutputCapture capture;
        LineBuffer line;
        line.text(std::string(start, '.'));
        std::string expected(start, '.');
        for (char c = 'a'; c <= 'p'; ++c) {
            std::memset(line.claim<81>(), c, 81);
            expected += std::string(81, c);
            line.character('\n');
            expected += '\n';
        }
        line.send();
        EXPECT_EQ(capture.text(), expected) << start;
    }
}

TEST(LineBuffer, PiecesWrittenInPlaceKeepOnlyTheCharactersTaken) {
    // The room is filled whole and only the start of it taken, after starts
    // that leave less than the room, exactly the room, or more.
    for (std::size_t start : {0u, 447u, 448u, 449u, 511u}) {
        OutputCapture capture;
        LineBuffer line;
        line.text(std::string(start, '.'));
        std::string expected(start, '.');
        for (std::size_t taken = 0; taken <= 64; taken += 8) {
            char* at = line.room<64>();
            std::memset(at, '#', 64);
            std::memset(at, static_cast<int>('a' + taken / 8), taken);
            line.taken_to(at + taken);
            line.character('|');
            expected += std::string(taken, static_cast<char>('a' + taken / 8)) + '|';
        }
        line.send();
        EXPECT_EQ(capture.text(), expected) << start;
    }
}

class LineBufferOnTerminal : public ::testing::Test {
protected:
    ~LineBufferOnTerminal() override { set_terminal_safe(false); }
};

TEST_F(LineBufferOnTerminal, FileBytesAreMadeSafeAndTheProgramsTextIsNot) {
    const std::vector<std::uint8_t> name = {'A', 0x1B, 'B', 0x07, 0xC1};
    const std::string long_name(600, '\x1b');
    for (bool safe : {false, true}) {
        set_terminal_safe(safe);
        OutputCapture capture;
        LineBuffer line;
        line.text("LET ").file_byte(0x9B).file_bytes(name).text("=\t1\n");
        line.file_bytes({reinterpret_cast<const std::uint8_t*>(long_name.data()), long_name.size()});
        line.send();
        const std::string shown = safe ? "LET ?A?B?" "?=\t1\n" + std::string(600, '?')
                                       : "LET \x9b" "A\x1b" "B\x07\xc1=\t1\n" + long_name;
        EXPECT_EQ(capture.text(), shown) << safe;
    }
}

}  // namespace
}  // namespace brivel

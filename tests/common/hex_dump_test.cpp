// Rows of sixteen cells, the tab line, blank cells and the address wrap.
#include "common/hex_dump.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "common/output.h"

namespace brivel {
namespace {

// The value is a std::uint8_t, so a run that passes 0xFF goes on from 0x00. From 0x41, sixteen
// bytes are the letters A to P, and the seventeenth is Q (0x51).
std::vector<std::uint8_t> letters_from(std::uint8_t first, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Gives the text of a dump of the whole buffer. The capture has to exist before hex_dump runs, or
// the text would go to the real output. The count is cut to 16 bits, so a buffer here must stay
// below 65536 bytes.
std::string dump(const std::vector<std::uint8_t>& bytes, std::uint16_t address) {
    OutputCapture capture;
    Region walk(bytes, address);
    hex_dump("Head:", walk, static_cast<std::uint16_t>(bytes.size()));
    return capture.text();
}

// With no bytes there is no tab line either: the heading is followed directly by the empty line
// that ends a dump.
TEST(HexDump, CountZeroIsHeadingAndOneEmptyLine) { EXPECT_EQ(dump({}, 0x1234), "Head:\n\n"); }

TEST(HexDump, OneByteLeavesFifteenBlankCells) {
    // A cell is two digits and a space, so fifteen blank ones take 45 columns. The row is 7
    // characters of address, 48 of cells, the tab and 16 of text: 72 in all, with the text padded
    // to its full width too.
    std::string row = "0x1234 41 " + std::string(45, ' ') + "\tA" + std::string(15, ' ');
    EXPECT_EQ(row.size(), 72u);
    EXPECT_EQ(dump({0x41}, 0x1234), "Head:\n\t\n" + row + "\n\n");
}

TEST(HexDump, SixteenAndSeventeenBytes) {
    std::string full = "0x1234 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 \tABCDEFGHIJKLMNOP\n";
    EXPECT_EQ(dump(letters_from(0x41, 16), 0x1234), "Head:\n\t\n" + full + "\n");
    // The seventeenth byte opens a second row, whose address is 0x1234 + 0x10 = 0x1244.
    std::string second = "0x1244 51 " + std::string(45, ' ') + "\tQ" + std::string(15, ' ') + "\n";
    EXPECT_EQ(dump(letters_from(0x41, 17), 0x1234), "Head:\n\t\n" + full + second + "\n");
}

TEST(HexDump, ThirtyTwoBytesAreTwoFullRows) {
    std::string text = dump(letters_from(0x41, 32), 0x0100);
    EXPECT_EQ(text,
              "Head:\n\t\n"
              "0x0100 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 \tABCDEFGHIJKLMNOP\n"
              "0x0110 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60 \tQRSTUVWXYZ[\\]^_`\n\n");
}

TEST(HexDump, UnprintableBytesShowAsDots) {
    std::string text = dump({0x00, 0x7F, 0x80, 0xFF, 0x20, 0x7E}, 0);
    // Only 0x20 and 0x7E, the two ends of the printable range, show as themselves. The other four
    // become dots, and ten blanks fill the text up to sixteen columns.
    EXPECT_NE(text.find("\t.... ~          \n"), std::string::npos) << text;
}

TEST(HexDump, CursorWrapsFromFFFFToZero) {
    // The first row covers 0xFFF8 to 0x0007, so the second starts at 0x0008 with the seventeenth
    // letter, 0x51.
    std::string text = dump(letters_from(0x41, 20), 0xFFF8);
    EXPECT_NE(text.find("\n0xFFF8 41 "), std::string::npos);
    EXPECT_NE(text.find("\n0x0008 51 52 53 54 "), std::string::npos) << text;
}

// A dump that the options leave out moves the walk as the dump would, and
// flushes at the same point.
TEST(HexDump, DumpIfOffSkipsTheBytesAndStillFlushes) {
    std::vector<std::uint8_t> bytes(40, 0x55);
    for (bool print : {true, false}) {
        OutputCapture capture;
        // The walk starts at index 3 with 37 of the 40 bytes left, so it ends at index 40. The
        // address goes from 0xFFF0 by 0x25 to 0x10015, which wraps to 0x0015.
        Region walk(bytes, 0xFFF0, 3);
        dump_if(print, "Head:", walk, 37);
        EXPECT_EQ(capture.text().empty(), !print);
        EXPECT_EQ(walk.address(), 0x0015);
        EXPECT_EQ(walk.index(), 40);
        EXPECT_EQ(capture.flushes(), 1);
    }
}

TEST(HexDump, BytesPastTheBufferReadAsZero) {
    OutputCapture capture;
    std::vector<std::uint8_t> bytes{0x41};
    Region walk(bytes, 0);
    hex_dump("Head:", walk, 2);
    EXPECT_NE(capture.text().find("0x0000 41 00 "), std::string::npos);
    EXPECT_EQ(walk.index(), 2);
}

// A walk whose index passes 0xFFFF goes on from index 0, as the MTX's
// 16-bit count does: the second row here is the buffer's first bytes.
TEST(HexDump, IndexWrapsToTheBufferStart) {
    std::vector<std::uint8_t> bytes = letters_from(0x41, 8);
    OutputCapture capture;
    // Indexes 0xFFF8 to 0xFFFF lie past the eight bytes and give eight zeros; the index then wraps
    // to 0 and the letters follow. The last four of the twenty cells are indexes 8 to 11, past the
    // buffer again, which leaves the index at 12.
    Region walk(bytes, 0x1000, 0xFFF8);
    hex_dump("Head:", walk, 20);
    EXPECT_NE(capture.text().find("\n0x1000 00 00 00 00 00 00 00 00 41 42 43 44 45 46 47 48 \t........ABCDEFGH\n"),
              std::string::npos)
        << capture.text();
    EXPECT_NE(capture.text().find("\n0x1010 00 00 00 00 "), std::string::npos) << capture.text();
    EXPECT_EQ(walk.index(), 12);
    EXPECT_EQ(walk.address(), 0x1014);
}

TEST(DumpRemaining, ReadsTheCountModulo65536AndEndsWithTwoEmptyLines) {
    std::vector<std::uint8_t> file_bytes = letters_from(0x41, 20);
    InputFile file = input_from_memory(file_bytes);
    OutputCapture capture;
    // The count is 0x0002 - 0xFFFE modulo 65536, which is 4. Only those four are taken from the
    // file; the other sixteen stay unread.
    dump_remaining(file, 0x8000, 0xFFFE, 0x0002);  // four bytes, wrapped
    EXPECT_EQ(capture.text(), "Remaining File Dump:\n\t\n0x8000 41 42 43 44 " + std::string(36, ' ') +
                                  "\tABCD" + std::string(12, ' ') + "\n\n\n");
    EXPECT_EQ(file.position, 4u);
}

TEST(DumpRemaining, NothingLeftIsTheHeadingAndTwoEmptyLines) {
    InputFile file = input_from_memory({});
    OutputCapture capture;
    // Equal ends make a count of 0, so the empty file is not reported as ending too early.
    dump_remaining(file, 0, 5, 5);
    EXPECT_EQ(capture.text(), "Remaining File Dump:\n\n\n");
}

TEST(DumpRemaining, BytesTheFileLacksAreCountedNotDumped) {
    std::vector<std::uint8_t> file_bytes{0x41};
    InputFile file = input_from_memory(file_bytes);
    OutputCapture capture;
    // Three bytes are asked for and one is there. The dump shows that one without zeros for the
    // rest, and the message gives the two that are lacking.
    dump_remaining(file, 0, 0, 3);
    EXPECT_EQ(capture.text(), "Remaining File Dump:\n\t\n0x0000 41 " + std::string(45, ' ') + "\tA" +
                                  std::string(15, ' ') +
                                  "\n\n\nThe file ends 2 bytes before the end of this region.\n");
    EXPECT_TRUE(file.ended_in_region);
}

}  // namespace
}  // namespace brivel

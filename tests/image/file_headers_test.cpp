// The three headers: what each prints and what it gives the run.
#include "image/file_headers.h"

#include <gtest/gtest.h>

#include "common/output.h"
#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using test::ByteVector;

// Feeds headers and whole run files from memory to the readers and compares the captured text and
// the addresses handed back. This helper serves the MTX tests: it returns the printed text, passes
// the start address out through image_start, and checks on each call that the output was flushed
// once. The SDX test calls its reader directly, since there systop is a result too, while the run
// file tests go through the full listing.
std::string mtx_header_text(const ByteVector& bytes, std::uint16_t& image_start, std::uint16_t systop = 0xFB4B) {
    InputFile file = input_from_memory(bytes);
    OutputCapture capture;
    read_mtx_header(file, image_start, systop);
    EXPECT_EQ(capture.flushes(), 1);
    return capture.text();
}

TEST(MtxHeader, NameAndStklimLineThenEmptyLine) {
    // One marker byte, fifteen name bytes and a word stored low byte first make 18 bytes. The ten
    // zeros after HELLO print as dots, and F2 F8 reads as 0xF8F2.
    ByteVector bytes{0xFF, 'H', 'E', 'L', 'L', 'O', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2, 0xF8};
    std::uint16_t image_start = 0;
    EXPECT_EQ(mtx_header_text(bytes, image_start),
              "MTX Filename: HELLO.......... STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n");
    EXPECT_EQ(image_start, 0xF8F2);
}

TEST(MtxHeader, WarnsOfAFirstByteThatIsNot0xFF) {
    struct Case {
        std::uint8_t marker;
        const char* warning;
    };
    // The byte is printed in lower case and padded to two places with a blank, not a zero, hence
    // "0x 0".
    for (Case c : {Case{0x00, "(0x 0)"}, Case{0x1A, "(0x1a)"}, Case{0xFE, "(0xfe)"}}) {
        ByteVector bytes = test::MtxBuilder().marker(c.marker).name("GAME").mtx();
        // Cuts the built save down to its header, so the reader has nothing beyond the 18 bytes.
        bytes.resize(18);
        std::uint16_t image_start = 0;
        EXPECT_EQ(mtx_header_text(bytes, image_start, 0xFB00),
                  std::string("Warning: Snapshot doesn't not start with a 0xff ") + c.warning +
                      ".\nMTX Filename: GAME            STKLIM: 0xF8F2. SYSTOP: 0xFB00.\n\n");
    }
}

TEST(MtxHeader, FileEndingInsideTheHeaderReadsMissingBytesAsZero) {
    // Starts at a value other than zero, so the check below proves that the reader stores its
    // result even when the word is missing.
    std::uint16_t image_start = 0x1234;
    EXPECT_EQ(mtx_header_text({0xFF, 'A', 'B'}, image_start),
              "MTX Filename: AB............. STKLIM: 0x0000. SYSTOP: 0xFB4B.\n\n");
    EXPECT_EQ(image_start, 0);
    // Here the file ends between the two bytes of the word: 0x34 is the low byte and the high byte
    // counts as zero. The substring skips the 14 characters of the label before the name.
    EXPECT_EQ(mtx_header_text({0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 0x34},
                              image_start)
                  .substr(14, 15),
              "ABCDEFGHIJKLMNO");
    EXPECT_EQ(image_start, 0x0034);
}

TEST(SdxHeader, SystopIsStartPlusLengthWrapped) {
    struct Case {
        ByteVector bytes;
        std::uint16_t start, systop;
    };
    // 0xF8F2 + 0x0259 gives 0xFB4B; 0xFF00 + 0x0200 passes 16 bits and leaves 0x0100. The last
    // file has no length word, which reads as zero, so systop equals the start.
    for (const Case& c : {Case{{0xF2, 0xF8, 0x59, 0x02}, 0xF8F2, 0xFB4B}, Case{{0x00, 0xFF, 0x00, 0x02}, 0xFF00, 0x0100},
                          Case{{0x00, 0x80}, 0x8000, 0x8000}}) {
        InputFile file = input_from_memory(c.bytes);
        OutputCapture capture;
        std::uint16_t image_start = 0;
        std::uint16_t systop = 0xFB00;
        read_sdx_header(file, image_start, systop);
        EXPECT_EQ(capture.text(), "");
        EXPECT_EQ(image_start, c.start);
        EXPECT_EQ(systop, c.systop);
    }
}

std::string cells(const ByteVector& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        // Two digits, a blank and the closing NUL fill the four characters.
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02X ", b);
        text += cell;
    }
    return text;
}

TEST(RunFile, HeaderLineThenDumpOfExactlyTheCodeFromTheCodeBase) {
    // Sixteen bytes fill one dump row, so no padding is needed; the two 0xEE bytes after the code
    // must not appear.
    ByteVector code{0x3E, 0x01, 0xC9, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC};
    std::string listing = test::list_bytes(test::run_file(0x8000, code, {0xEE, 0xEE}), FileType::Run);
    EXPECT_EQ(listing, "Code Base: 0x8000. Code Length: 0x0010.\n\nRemaining File Dump:\n\t\n0x8000 " + cells(code) +
                           "\t>....\"3DUfw.....\n\n\n");
}

// With no row to print, the line holding a tab is absent as well, and the two bytes after the
// header stay out of the dump.
TEST(RunFile, CodeLengthZeroDumpsNothing) {
    EXPECT_EQ(test::list_bytes(test::run_file(0x8000, {}, {0x01, 0x02}), FileType::Run),
              "Code Base: 0x8000. Code Length: 0x0000.\n\nRemaining File Dump:\n\n\n");
}

TEST(RunFile, CodeLengthBeyondTheFileDumpsWhatTheFileHoldsAndCountsTheRest) {
    // The region would end past 0xFFFF, yet the shortfall is still 4 - 2 = 2 bytes. The 14 absent
    // cells leave 42 blanks in the hex column, three each, and 14 in the text column.
    std::string listing = test::list_bytes(test::run_file_with_length(0xFFFE, 4, {0x41, 0x42}), FileType::Run);
    EXPECT_EQ(listing, "Code Base: 0xFFFE. Code Length: 0x0004.\n\nRemaining File Dump:\n\t\n0xFFFE 41 42 " +
                           std::string(42, ' ') + "\tAB" + std::string(14, ' ') +
                           "\n\n\nThe file ends 2 bytes before the end of this region.\n");
}

}  // namespace
}  // namespace brivel

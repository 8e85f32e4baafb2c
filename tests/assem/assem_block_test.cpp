// The block lister: heading, code listing, label listing and the -L dumps,
// the hand-back of cursor and index at the end of the line, and blocks that
// a damaged line makes inconsistent.
#include "assem/assem_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "common/output.h"
#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;

// The BASIC line at 0x4000: its buffer holds the line number, the CODE
// token at 0x4004 and the block from 0x4005; the code starts at 0x4007.
constexpr std::uint16_t kLineAddress = 0x4000;

struct Listed {
    std::string output;
    bool listed = true;
    int flushes = 0;
    std::uint16_t index = 0;
    std::uint16_t cursor = 0;
    int remaining = 0;
    std::size_t buffer_size = 0;
};

Listed list_block(const ByteVector& after_token, const Options& with = {}) {
    test::ScopedOptions scoped(with);
    ByteVector buffer{0x0A, 0x00, 0xC2};
    test::append(buffer, after_token);
    Listed l;
    l.buffer_size = buffer.size();
    Region walk(buffer, kLineAddress + 5, 3);
    OutputCapture capture;
    l.listed = list_assem_block(walk);
    l.index = walk.index();
    l.cursor = walk.address();
    l.remaining = walk.left();
    l.output = capture.text();
    l.flushes = capture.flushes();
    return l;
}

Options basic_debug() {
    Options o;
    o.basic_debug = true;
    return o;
}

Options symbol_debug() {
    Options o;
    o.symbol_debug = true;
    return o;
}

// Where the BASIC lister expects the walk to stand after the block.
void expect_at_end_of_line(const Listed& l) {
    EXPECT_EQ(l.index, l.buffer_size);
    EXPECT_EQ(l.cursor, kLineAddress + 2 + l.buffer_size);
    EXPECT_EQ(l.remaining, 0);
}

TEST(AssemBlock, CodeSizeZeroGoesStraightToSymbols) {
    Listed l = list_block(AssemBlock().end().bytes());
    EXPECT_EQ(l.output, "ASSEM \nCODE\n\n\nSymbols:\n");
    EXPECT_TRUE(l.listed);
    expect_at_end_of_line(l);
}

TEST(AssemBlock, BasicDebugShowsCodeSizeBeforeCode) {
    Listed l = list_block(AssemBlock().code({0x00}).end().bytes(), basic_debug());
    EXPECT_EQ(l.output.substr(0, 31), "ASSEM \n        {0001}: CODE\n\n0x");
}

TEST(AssemBlock, FlushesAfterCodeHeadingAndAfterTheDump) {
    OutputCapture outer;
    Listed l = list_block(AssemBlock().code({0x00}).end().bytes());
    EXPECT_EQ(l.flushes, 2);
}

TEST(AssemBlock, CursorAndIndexEndAtTheEndOfTheLineWhateverTheOptions) {
    ByteVector block = AssemBlock().code({0x3E, 0x01, 0xC9}).label(0, "A").comment(1, "x").end().bytes();
    Options both;
    both.basic_debug = both.symbol_debug = true;
    for (const Options& with : {Options{}, basic_debug(), symbol_debug(), both}) {
        Listed l = list_block(block, with);
        EXPECT_TRUE(l.listed);
        expect_at_end_of_line(l);
    }
}

// The code lines are gathered several to a buffer: a block of many lines,
// with a data item among them, comes out whole and in order, and its labels
// and comments are made safe for a terminal like any bytes of the file.
TEST(AssemBlock, ManyLinesComeOutInOrderAndTheFilesBytesSafeOnATerminal) {
    AssemBlock block;
    block.code(ByteVector(60, 0x00)).label(0, "G\x1b[2J").comment(1, "bell\x07\x7f").comment(59, "\x1b]0;x\x07");
    block.db(20, 10, {"ABCDEFGHIJ"}).end();
    const std::string plain = list_block(block.bytes()).output;
    set_terminal_safe(true);
    const std::string safe = list_block(block.bytes()).output;
    set_terminal_safe(false);

    std::size_t at = 0;
    for (unsigned offset = 0; offset < 60; ++offset) {
        // The item's rows of four bytes start at offsets 20, 24 and 28.
        if (offset > 20 && offset < 30 && offset % 4 != 0) continue;
        char start[16];
        std::snprintf(start, sizeof start, "\n0x%04X  00 ", 0x4007 + offset);
        at = plain.find(start, at);
        ASSERT_NE(at, std::string::npos) << offset << plain;
    }
    EXPECT_NE(plain.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(plain.find("bell\x07\x7f"), std::string::npos);
    std::string expected = plain;
    for (char& c : expected) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != '\n' && byte != '\t' && (byte < 0x20 || byte > 0x7E)) c = '?';
    }
    EXPECT_EQ(safe, expected);
}

TEST(AssemBlock, TableWithoutLabelsPrintsBareSymbolsHeading) {
    Listed l = list_block(AssemBlock().code({0x00}).comment(0, "c").end().bytes());
    EXPECT_EQ(l.output.substr(l.output.size() - 10), "\nSymbols:\n");
}

TEST(AssemBlock, ItemRunningPastTheCodeTakesItsBytesFromTheTable) {
    // A 3-byte JP with a code size of 1: two bytes come from the table.
    AssemBlock block;
    block.code({0xC3}).label(0, "L").end();
    Listed l = list_block(block.bytes(), symbol_debug());
    const ByteVector& table = block.table();
    EXPECT_NE(l.output.find("0x4007  C3 02 00 "), std::string::npos) << l.output;
    // The dump starts two bytes into the table, at 0x400A.
    std::string dump = l.output.substr(l.output.find("\nSymbol Table dump:\n"));
    std::size_t rest = table.size() - 2;
    EXPECT_EQ(dump.substr(0, 34), "\nSymbol Table dump:\n\t\n0x400A 00 CC");
    EXPECT_NE(dump.find(std::string(3 * (16 - rest), ' ') + "\t"), std::string::npos);
    // The label listing and the decoded dump read the whole table.
    EXPECT_NE(l.output.find("L             4007  \n"), std::string::npos);
    EXPECT_NE(l.output.find("Label   (02): Offset:      0x0000 (0x4007)\n"), std::string::npos);
    expect_at_end_of_line(l);
}

TEST(AssemBlock, WithoutSymbolDebugTheTableIsPassedOverSilently) {
    ByteVector block = AssemBlock().code({0x00}).raw({0x01}).end().bytes();
    Listed quiet = list_block(block);
    EXPECT_TRUE(quiet.listed);
    EXPECT_EQ(quiet.output.find("Unknown"), std::string::npos);
    expect_at_end_of_line(quiet);
}

TEST(AssemBlock, UnknownRecordKindFailsTheDumpWithCursorAtTheEndOfTheLine) {
    ByteVector block = AssemBlock().code({0x00}).raw({0x01}).end().bytes();
    Listed l = list_block(block, symbol_debug());
    EXPECT_FALSE(l.listed);
    EXPECT_EQ(l.output.substr(l.output.size() - 24), "Unknown symbol type: 1.\n");
    EXPECT_EQ(l.index, l.buffer_size);
    EXPECT_EQ(l.cursor, kLineAddress + 2 + l.buffer_size);
}

// A damaged line: the block claims more than the line holds.
TEST(AssemBlock, ReadsNoByteOutsideLineWhenCodeSizeExceedsIt) {
    ByteVector block = AssemBlock().code({0x00, 0x3E}).code_size(0x1000).bytes();
    Listed l = list_block(block);
    EXPECT_EQ(l.output,
              "ASSEM \nCODE\n\n"
              "0x4007  00          " + std::string(9, ' ') + "NOP" + std::string(17 + 31, ' ') + "\n" +
              "0x4008  3E          " + std::string(9, ' ') + "DB 0x3E" + std::string(13 + 31, ' ') + "\n" +
              "Code size 4096 is more than the 2 bytes left in the line.\n"
              "\nSymbols:\n");
    expect_at_end_of_line(l);
}

TEST(AssemBlock, CodeTokenWithFewerThanTwoBytesAfterIt) {
    Listed none = list_block({}, basic_debug());
    EXPECT_EQ(none.output, "ASSEM \n        {0000}: CODE\n\n\nSymbols:\n");
    expect_at_end_of_line(none);
    Listed one = list_block({0x05}, basic_debug());
    EXPECT_EQ(one.output,
              "ASSEM \n        {0005}: CODE\n\n"
              "Code size 5 is more than the 0 bytes left in the line.\n\nSymbols:\n");
    expect_at_end_of_line(one);
}

TEST(AssemBlock, DataItemRunningPastTheEndOfTheLineStopsThere) {
    ByteVector block = AssemBlock().code({0x01, 0x02}).db(0, 200, {"X"}).bytes();
    Listed l = list_block(block);
    EXPECT_TRUE(l.listed);
    // The item takes the two code bytes and the whole table (6 bytes).
    EXPECT_NE(l.output.find("0x4007  01 02 03 00 "), std::string::npos) << l.output;
    EXPECT_NE(l.output.find("\n0x400B  00 c8 01 d8 \n\nSymbols:\n"), std::string::npos) << l.output;
    expect_at_end_of_line(l);
}

// Any bytes at all after the token: the listing ends, reads only the line
// (the sanitizer build checks that) and leaves the walk at the end of it.
TEST(AssemBlock, RandomBlocksAlwaysEndAtTheEndOfTheLine) {
    std::mt19937 rng(1984);
    Options both;
    both.basic_debug = both.symbol_debug = true;
    for (int round = 0; round < 2000; ++round) {
        ByteVector block(rng() % 80);
        for (auto& byte : block) byte = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() % 12 : rng());
        if (block.size() >= 2 && rng() % 2 == 0) block[1] = 0;  // code sizes that fit, often
        for (const Options& with : {Options{}, both}) {
            Listed l = list_block(block, with);
            EXPECT_EQ(l.index, l.buffer_size) << round;
            EXPECT_EQ(l.cursor, kLineAddress + 2 + l.buffer_size) << round;
            EXPECT_EQ(l.remaining, 0) << round;
            if (HasFailure()) return;
        }
    }
}

const char kRoutineCode[] =
    "0x4007  21 18 40    START:   LD HL,MSG             ;print  the   message        \n"
    "0x400A  06 05                LD B,COUNT                                         \n"
    "0x400C  7E          LOOP:    LD A,(HL)             ;next  char                  \n"
    "0x400D  D3 01                OUT A,(PORT)                                       \n"
    "0x400F  23                   INC HL                                             \n"
    "0x4010  10 FA                DJNZ LOOP                                          \n"
    "0x4012  DD 36 05 00          LD (IX+5),0                                        \n"
    "0x4016  18 0B                JR DONE                                            \n"
    "0x4018  48 49 0d    MSG:     DB \"HI\",13                                         \n"
    "0x401B  d2 04       TABLE:   DW 1234                                            \n"
    "0x401D  00 00 00 00 BUF:     DS 6                                               \n"
    "0x4021  00 00 \n"
    "0x4023  C9          DONE:    RET                   ;all done                    \n";

const char kRoutineSymbols[] =
    "\nSymbols:\n"
    "START         4007  LOOP          400C  MSG           4018  TABLE         401B  \n"
    "BUF           401D  DONE          4023  \n";

const char kRoutineDumps[] =
    "\n"
    "Symbol Table dump:\n"
    "\t\n"
    "0x4024 00 43 4F 55 4E D4 01 04 00 00 00 00 50 4F 52 D4 \t.COUN.......POR.\n"
    "0x4034 01 07 00 00 00 02 00 00 53 54 41 52 D4 00 00 00 \t........STAR....\n"
    "0x4044 02 05 00 4C 4F 4F D0 00 00 01 0A 00 02 11 00 4D \t...LOO.........M\n"
    "0x4054 53 C7 00 01 01 00 00 02 14 00 54 41 42 4C C5 00 \tS.........TABL..\n"
    "0x4064 00 00 02 16 00 42 55 C6 00 00 00 02 1C 00 44 4F \t.....BU.......DO\n"
    "0x4074 4E C5 00 00 01 10 00 03 11 00 03 06 22 48 49 A2 \tN...........\"HI.\n"
    "0x4084 31 B3 04 14 00 02 04 31 32 33 B4 05 16 00 06 01 \t1......123......\n"
    "0x4094 B6 08 00 00 12 70 72 69 6E 74 82 74 68 65 83 6D \t.....print.the.m\n"
    "0x40A4 65 73 73 61 67 65 FF 08 05 00 0A 6E 65 78 74 82 \tessage.....next.\n"
    "0x40B4 63 68 61 72 FF 08 1C 00 09 61 6C 6C 20 64 6F 6E \tchar.....all don\n"
    "0x40C4 65 FF FF                                        \te..             \n"
    "\n"
    "Number  (00): String:      COUNT\n"
    "              1 byte ptrs: 0x01 - 0x0004 (0x400b) \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x00 - \n"
    "Number  (00): String:      PORT\n"
    "              1 byte ptrs: 0x01 - 0x0007 (0x400e) \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x00 - \n"
    "Label   (02): Offset:      0x0000 (0x4007)\n"
    "              String:      START\n"
    "              1 byte ptrs: 0x00 - \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x00 - \n"
    "Label   (02): Offset:      0x0005 (0x400c)\n"
    "              String:      LOOP\n"
    "              1 byte ptrs: 0x00 - \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x01 - 0x000a (0x4011) \n"
    "Label   (02): Offset:      0x0011 (0x4018)\n"
    "              String:      MSG\n"
    "              1 byte ptrs: 0x00 - \n"
    "              2 byte ptrs: 0x01 - 0x0001 (0x4008) \n"
    "              3 byte ptrs: 0x00 - \n"
    "Label   (02): Offset:      0x0014 (0x401b)\n"
    "              String:      TABLE\n"
    "              1 byte ptrs: 0x00 - \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x00 - \n"
    "Label   (02): Offset:      0x0016 (0x401d)\n"
    "              String:      BUF\n"
    "              1 byte ptrs: 0x00 - \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x00 - \n"
    "Label   (02): Offset:      0x001c (0x4023)\n"
    "              String:      DONE\n"
    "              1 byte ptrs: 0x00 - \n"
    "              2 byte ptrs: 0x00 - \n"
    "              3 byte ptrs: 0x01 - 0x0010 (0x4017) \n"
    "DB      (03): Offset:      0x0011. (0x4018) Size: 0x03. length: 0x06.\n"
    "              String:      \"HI\",13\n"
    "DW      (04): Offset:      0x0014. (0x401b) Size: 0x02. length: 0x04.\n"
    "              String:      1234\n"
    "DS      (05): Offset:      0x0016. (0x401d) Size: 0x06. length: 0x01.\n"
    "              String:      6\n"
    "Comment (08): Offset:      0x0000. (0x4007)             length: 0x12.\n"
    "              String:      print  the   message\n"
    "Comment (08): Offset:      0x0005. (0x400c)             length: 0x0a.\n"
    "              String:      next  char\n"
    "Comment (08): Offset:      0x001c. (0x4023)             length: 0x09.\n"
    "              String:      all done\n";

TEST(AssemBlock, GoldenRoutine) {
    Listed l = list_block(test::sample_routine(0x4007).bytes());
    EXPECT_EQ(l.output, std::string("ASSEM \nCODE\n\n") + kRoutineCode + kRoutineSymbols);
    expect_at_end_of_line(l);
}

TEST(AssemBlock, GoldenRoutineWithBasicDebug) {
    Listed l = list_block(test::sample_routine(0x4007).bytes(), basic_debug());
    EXPECT_EQ(l.output, std::string("ASSEM \n        {001D}: CODE\n\n") + kRoutineCode + kRoutineSymbols);
}

TEST(AssemBlock, GoldenRoutineWithSymbolDebug) {
    Listed l = list_block(test::sample_routine(0x4007).bytes(), symbol_debug());
    std::string expected = std::string("ASSEM \nCODE\n\n") + kRoutineCode + kRoutineSymbols + kRoutineDumps;
    EXPECT_EQ(l.output, expected);
    expect_at_end_of_line(l);
}

}  // namespace
}  // namespace brivel

namespace brivel {
namespace {

// The same routine in a whole .mtx file: the BASIC lister hands the line to
// the block lister at the CODE token, and the next line follows it.
struct Program {
    ByteVector assem, print;
    ByteVector mtx;
};

Program routine_program() {
    Program p;
    p.assem = test::assem_line(10, test::sample_routine(0x4007));
    p.print = test::basic_line(20, {test::token::PRINT, "\"HI\""});
    p.mtx = test::MtxBuilder().name("ROUTINE").basic(test::basic_program({p.assem, p.print})).mtx();
    return p;
}

std::string basic_section(const std::string& run) {
    std::size_t from = run.find("Basic:\n\n");
    std::size_t to = run.find("Noddy:\n");
    if (from == std::string::npos || to == std::string::npos) return "missing: " + run;
    return run.substr(from, to - from);
}

TEST(AssemBlockRun, GoldenRoutineInABasicProgram) {
    Program p = routine_program();
    EXPECT_EQ(basic_section(test::list_bytes(p.mtx, FileType::Mtx)),
              std::string("Basic:\n\n10 ASSEM \nCODE\n\n") + kRoutineCode + kRoutineSymbols + "20 PRINT \"HI\"\n");
}

TEST(AssemBlockRun, GoldenRoutineInABasicProgramWithBasicDebug) {
    Program p = routine_program();
    char line10[32], line20[32];
    std::snprintf(line10, sizeof line10, "[4000]: {%04X}: 10 ", static_cast<unsigned>(p.assem.size()));
    std::snprintf(line20, sizeof line20, "[%04X]: {000A}: 20 ", static_cast<unsigned>(0x4000 + p.assem.size()));
    EXPECT_EQ(basic_section(test::list_bytes(p.mtx, FileType::Mtx, basic_debug())),
              std::string("Basic:\n\n") + line10 + "ASSEM \n        {001D}: CODE\n\n" + kRoutineCode +
                  kRoutineSymbols + line20 + "PRINT \"HI\"\n");
}

TEST(AssemBlockRun, GoldenRoutineInABasicProgramWithSymbolDebug) {
    Program p = routine_program();
    EXPECT_EQ(basic_section(test::list_bytes(p.mtx, FileType::Mtx, symbol_debug())),
              std::string("Basic:\n\n10 ASSEM \nCODE\n\n") + kRoutineCode + kRoutineSymbols + kRoutineDumps +
                  "20 PRINT \"HI\"\n");
}

TEST(AssemBlockRun, DumpFailureEndsTheBasicListingAtTheEndOfItsLine) {
    AssemBlock bad;
    bad.code({0x00}).label(0, "X").raw({0x07}).end();
    ByteVector assem = test::assem_line(10, bad);
    ByteVector print = test::basic_line(20, {test::token::PRINT, "\"HI\""});
    ByteVector mtx = test::MtxBuilder().basic(test::basic_program({assem, print})).mtx();
    std::string run = test::list_bytes(mtx, FileType::Mtx, symbol_debug());
    EXPECT_NE(run.find("Unknown symbol type: 7.\n"), std::string::npos) << run;
    EXPECT_EQ(run.find("20 PRINT"), std::string::npos) << run;
    // The next stage, the Noddy pages, reads on from the end of the failed
    // line.
    EXPECT_NE(run.find("Unknown symbol type: 7.\nNoddy:\n"), std::string::npos) << run;
    EXPECT_TRUE(test::list_bytes(mtx, FileType::Mtx).find("20 PRINT \"HI\"\n") != std::string::npos);
}

}  // namespace
}  // namespace brivel

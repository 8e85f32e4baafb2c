// The BASIC lister on BasicLine records as the MTX saves them: keyword
// texts, line ends wherever 0xFF stands, the address accounting that the
// later regions rely on, and records that do not fit their length words.
#include "basic/basic_lister.h"

#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "fixture/basic_lines.h"
#include "support/run_capture.h"
#include "support/stage_run.h"

namespace brivel {
namespace {

using namespace test::token;
using test::basic_line;
using test::basic_line_unclosed;
using test::basic_program;
using test::basic_record;
using test::ByteVector;

using BasicRun = test::StageRun;

BasicRun run_basic(const ByteVector& bytes, std::uint16_t basbot, std::uint16_t end, bool debug = false) {
    Options with;
    with.basic_debug = debug;
    auto place = [&](ImageWalk& walk) {
        walk.address = 0x1234;  // list_basic must set it to basbot itself
        walk.pointers.basbot = basbot;
        walk.pointers.bastop = end;
        walk.area.basic_start = basbot;
    };
    return test::run_stage(bytes, with, place, list_basic);
}

BasicRun list_program(const ByteVector& program, bool debug = false) {
    return run_basic(program, 0x4000, static_cast<std::uint16_t>(0x4000 + program.size()), debug);
}

// 10 PRINT "HI", as the MTX holds it at 0x4000.
const ByteVector kWorkedLine = {0x0A, 0x00, 0x0A, 0x00, 0x90, 0x22, 0x48, 0x49, 0x22, 0xFF};

TEST(BasicLister, BuilderWritesTheWorkedLineAsTheMtxHoldsIt) {
    EXPECT_EQ(basic_line(10, {PRINT, "\"HI\""}), kWorkedLine);
    EXPECT_EQ(basic_line(10, {PRINT, '"', 'H', 'I', '"'}), kWorkedLine);
}

TEST(BasicLister, WorkedLinePrintsNumberTokenTextAndQuotedText) {
    BasicRun run = run_basic(kWorkedLine, 0x4000, 0x400A);
    EXPECT_EQ(run.text, "Basic:\n\n10 PRINT \"HI\"\n");
    EXPECT_EQ(run.end, StageEnd::Listed);
    EXPECT_EQ(run.address, 0x400A);
    EXPECT_EQ(run.position, 10u);
    EXPECT_EQ(run.flushes, 1);
}

TEST(BasicLister, DebugPrefixesAddressAndLengthWord) {
    BasicRun run = run_basic(kWorkedLine, 0x4000, 0x400A, true);
    EXPECT_EQ(run.text, "Basic:\n\n[4000]: {000A}: 10 PRINT \"HI\"\n");
    EXPECT_EQ(run.address, 0x400A);
}

TEST(BasicLister, EachLineMovesTheCursorOnByItsLengthWord) {
    ByteVector program = basic_program({
        basic_line(10, {FOR, "I", EQUALS, "1 ", TO, "3"}),
        basic_line(20, {PRINT, "I"}),
        basic_line(65535, {NEXT, "I"}),
    });
    BasicRun run = run_basic(program, 0x4000, static_cast<std::uint16_t>(0x4000 + program.size()), true);
    EXPECT_EQ(run.text,
              "Basic:\n\n"
              "[4000]: {000C}: 10 FOR I=1 TO 3\n"
              "[400C]: {0007}: 20 PRINT I\n"
              "[4013]: {0007}: 65535 NEXT I\n");
    EXPECT_EQ(run.address, 0x401A);
}

TEST(BasicLister, LengthFourPrintsTheLineNumberAndNoNewline) {
    ByteVector program = basic_program({basic_record(4, {20, 0}), basic_line(30, {CLS})});
    BasicRun run = list_program(program);
    EXPECT_EQ(run.text, "Basic:\n\n20 30 CLS \n");
    EXPECT_EQ(run.address, 0x4000 + program.size());
}

TEST(BasicLister, BodyWithoutLineEndRunsIntoTheNextLine) {
    ByteVector program = basic_program({basic_line_unclosed(10, {PRINT, "1"}), basic_line(20, {PRINT, "2"})});
    BasicRun run = list_program(program);
    EXPECT_EQ(run.text, "Basic:\n\n10 PRINT 120 PRINT 2\n");
    EXPECT_EQ(run.address, 0x4000 + program.size());
}

TEST(BasicLister, LineEndInTheMiddleStartsANewOutputLineAndTheWalkGoesOn) {
    ByteVector program = basic_program({basic_line(10, {PRINT, "A", LINE_END, "B", LINE_END, LINE_END})});
    BasicRun run = list_program(program);
    EXPECT_EQ(run.text, "Basic:\n\n10 PRINT A\nB\n\n\n");
    EXPECT_EQ(run.address, 0x4000 + program.size());
}

// Every kind of body byte; 0xFE, which no keyword has, shows as [FE].
TEST(BasicLister, BodyBytesPrintByTheirKind) {
    struct Case {
        std::uint8_t byte;
        const char* printed;
    };
    const Case cases[] = {
        {0x00, ""},        {0x01, "A"},        {0x1F, "_"},         {0x20, " "},     {0x41, "A"},
        {0x7F, "\x7F"},    {0x80, "REM "},     {0xC7, " THEN "},    {0xCF, "+"},     {0xD7, ">="},
        {0xE2, " INT "},   {0xE3, " INT "},    {0xFD, " TIME$ "},   {0xFE, "[FE]"},  {0xFF, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
        ByteVector program = basic_record(7, {10, 0, '<', c.byte, '>'});
        BasicRun run = list_program(program);
        EXPECT_EQ(run.text, std::string("Basic:\n\n10 <") + c.printed + ">");
        EXPECT_EQ(run.address, 0x4007);
    }
}

TEST(BasicLister, LineThatStartsBelowTheEndIsListedWholeAndNoFurtherLineStarts) {
    ByteVector first = basic_line(10, {REM, "LONG LINE"});
    ByteVector program = basic_program({first, basic_line(20, {STOP})});
    BasicRun run = run_basic(program, 0x4000, 0x4001);
    EXPECT_EQ(run.text, "Basic:\n\n10 REM LONG LINE\n");
    EXPECT_EQ(run.address, 0x4000 + first.size());
    EXPECT_EQ(run.position, first.size());
}

TEST(BasicLister, ListsNothingWhenBasbotIsAtOrAboveTheEnd) {
    struct Case {
        std::uint16_t basbot;
        std::uint16_t end;
    };
    for (Case c : {Case{0x4000, 0x4000}, Case{0x5000, 0x4000}, Case{0x4000, 0x0000}, Case{0x0000, 0x0000}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.basbot << " " << c.end);
        BasicRun run = run_basic(kWorkedLine, c.basbot, c.end, true);
        EXPECT_EQ(run.text, "Basic:\n\n");
        EXPECT_EQ(run.end, StageEnd::Listed);
        EXPECT_EQ(run.address, c.basbot);
        EXPECT_EQ(run.position, 0u);
    }
}

// A length word below 2 leaves a negative count: the listing ends there.
TEST(BasicLister, NegativeCountStopsTheListingWithTheAllocMessage) {
    struct Case {
        const char* name;
        ByteVector file;
        const char* printed;  // with -B
    };
    const Case cases[] = {
        {"length 0", basic_program({basic_record(0, {}), kWorkedLine}),
         "[4000]: {0000}: Could not alloc memory for BASIC line (-2).\n"},
        {"length 1", basic_program({basic_record(1, {}), kWorkedLine}),
         "[4000]: {0001}: Could not alloc memory for BASIC line (-1).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasicRun run = run_basic(c.file, 0x4000, 0x8000, true);
        EXPECT_EQ(run.text, std::string("Basic:\n\n") + c.printed);
        EXPECT_EQ(run.end, StageEnd::GaveUp);
        EXPECT_EQ(run.address, 0x4002);
        EXPECT_EQ(run.position, 2u);
    }
}

// A length word that the file does not have in full is not made up from
// the bytes past its end: the listing says where the file ends, counting
// up to BASTOP, with -B as without it.
TEST(BasicLister, FileEndingAtOrInsideALengthWordIsSaidSo) {
    struct Case {
        const char* name;
        ByteVector file;
        const char* printed;
    };
    const Case cases[] = {
        {"both bytes past the end", {}, "The file ends 16384 bytes before the end of this region.\n"},
        {"high byte past the end", {0x05}, "The file ends 16383 bytes before the end of this region.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool debug : {false, true}) {
            BasicRun run = run_basic(c.file, 0x4000, 0x8000, debug);
            EXPECT_EQ(run.text, std::string("Basic:\n\n") + c.printed);
            EXPECT_EQ(run.end, StageEnd::Listed);
            EXPECT_EQ(run.address, 0x4000);
            EXPECT_EQ(run.position, c.file.size());
        }
    }
}

// The last line claims more bytes than the file has: what the file holds of
// it is listed, then how many bytes are missing up to BASTOP.
TEST(BasicLister, LineRunningPastTheEndOfTheFileIsListedAsFarAsItGoes) {
    ByteVector program = basic_record(0x20, {10, 0, PRINT, 'X'});
    BasicRun run = run_basic(program, 0x4000, 0x8000);
    EXPECT_EQ(run.text, "Basic:\n\n10 PRINT X\nThe file ends 16378 bytes before the end of this region.\n");
    EXPECT_EQ(run.address, 0x4006);
    EXPECT_EQ(run.end, StageEnd::Listed);

    // Cut just after a line end, and cut before its line number is whole;
    // a line that reaches past BASTOP counts to its own end.
    BasicRun after_line_end = run_basic(basic_record(0x20, {10, 0, 'A', LINE_END}), 0x4000, 0x4010);
    EXPECT_EQ(after_line_end.text, "Basic:\n\n10 A\nThe file ends 26 bytes before the end of this region.\n");
    BasicRun no_number = run_basic(basic_record(0x20, {10}), 0x4000, 0x8000, true);
    EXPECT_EQ(no_number.text,
              "Basic:\n\n[4000]: {0020}: \nThe file ends 16381 bytes before the end of this region.\n");
}

// A record of 2 or 3 bytes has no room for a line number: it is reported,
// its bytes are consumed, and the next record is listed from the address
// that its length word gives.
TEST(BasicLister, LengthTwoOrThreeIsReportedAndTheListingGoesOn) {
    ByteVector program = basic_program({basic_record(2, {}), basic_record(3, {0x41}), kWorkedLine});
    BasicRun run = list_program(program, true);
    EXPECT_EQ(run.text,
              "Basic:\n\n"
              "[4000]: {0002}: Short BASIC line (length 2).\n"
              "[4002]: {0003}: Short BASIC line (length 3).\n"
              "[4005]: {000A}: 10 PRINT \"HI\"\n");
    EXPECT_EQ(run.end, StageEnd::Listed);
    EXPECT_EQ(run.address, 0x400F);
    EXPECT_EQ(run.position, program.size());
}

TEST(BasicLister, CursorWrapsPastFFFFAndTheListingStopsAtTheFileEnd) {
    ByteVector program = basic_program({kWorkedLine, kWorkedLine});
    BasicRun run = run_basic(program, 0xFFF8, 0xFFFF);
    // The first line ends at 0x0002, below the end again, so the second
    // follows; the third length word lies past the end of the file.
    EXPECT_EQ(run.text,
              "Basic:\n\n10 PRINT \"HI\"\n10 PRINT \"HI\"\n"
              "The file ends 65523 bytes before the end of this region.\n");
    EXPECT_EQ(run.address, 0x000C);
}

// The bytes after the CODE token are the ASSEM block's, listed by its own
// lister: none of them is listed as BASIC, and the next line starts at the
// address the length word gives. Block: code size 0, a table that holds only
// its End record and a stray byte.
TEST(BasicLister, CodeTokenHandsTheRestOfTheLineToTheAssemLister) {
    ByteVector assem = basic_line(10, {CODE, 0x00, 0x00, 0xFF, 'Q'});
    ByteVector program = basic_program({assem, basic_line(20, {PRINT, "\"Z\""})});
    BasicRun run = list_program(program);
    EXPECT_EQ(run.text.rfind("Basic:\n\n10 ", 0), 0u) << run.text;
    EXPECT_EQ(run.text.find("CODE "), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find('Q'), std::string::npos) << run.text;
    const std::string next = "20 PRINT \"Z\"\n";
    ASSERT_GE(run.text.size(), next.size());
    EXPECT_EQ(run.text.substr(run.text.size() - next.size()), next);
    EXPECT_EQ(run.address, 0x4000 + program.size());
    EXPECT_EQ(run.position, program.size());
    EXPECT_EQ(run.end, StageEnd::Listed);
}

}  // namespace
}  // namespace brivel

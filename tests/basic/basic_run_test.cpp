// The BASIC listing inside a whole run of brivel on an .mtx file.
#include <gtest/gtest.h>

#include <string>

#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using namespace test::token;
using test::basic_line;
using test::basic_program;
using test::basic_record;
using test::ByteVector;
using test::MtxBuilder;
using test::run_on_bytes;

ByteVector countdown() {
    return basic_program({
        basic_line(10, {REM, "COUNTDOWN"}),
        basic_line(20, {FOR, "N", EQUALS, "3 ", TO, "1 ", STEP, MINUS, "1"}),
        basic_line(30, {PRINT, "N;", '"', "...", '"'}),
        basic_line(40, {NEXT, "N"}),
    });
}

TEST(BasicRun, MtxFileListsBannerHeaderProgramAndTheRestOfTheFile) {
    ByteVector file = MtxBuilder().name("COUNTDOWN").basic(countdown()).trailer({0x12, 0x34, 0x41}).mtx();
    test::RunResult result = run_on_bytes({}, file);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output,
              "brivel v0.4. Options: . File game.\n"
              "\n"
              "MTX Filename: COUNTDOWN       STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
              "\n"
              "Basic:\n"
              "\n"
              "10 REM COUNTDOWN\n"
              "20 FOR N=3 TO 1 STEP -1\n"
              "30 PRINT N;\"...\"\n"
              "40 NEXT N\n"
              "Noddy:\n"
              "\n"
              "Basic Variables:\n"
              "Remaining File Dump:\n"
              "\t\n"
              "0x0000 12 34 41                                        \t.4A             \n"
              "\n"
              "\n");
}

TEST(BasicRun, DebugOptionShowsAddressAndLengthOfEveryLine) {
    ByteVector program = basic_program({basic_line(10, {CLS}), basic_line(20, {GOTO, "10"})});
    ByteVector file = MtxBuilder().basbot(0x4000).basic(program).mtx();
    test::RunResult result = run_on_bytes({"-B"}, file);
    EXPECT_NE(result.output.find("Basic:\n\n[4000]: {0006}: 10 CLS \n[4006]: {0008}: 20 GOTO 10\n"),
              std::string::npos)
        << result.output;
}

// BASTOP stops after the first line; ARRTOP, taken with -a, after the second.
TEST(BasicRun, OptionAEndsTheProgramAtArrtopInsteadOfBastop) {
    ByteVector first = basic_line(10, {PRINT, "1"});
    ByteVector second = basic_line(20, {PRINT, "2"});
    ByteVector file = MtxBuilder()
                          .basic(basic_program({first, second}))
                          .sysvar_word(test::sysvar::BASTOP, static_cast<std::uint16_t>(0x4000 + first.size()))
                          .sysvar_word(test::sysvar::ARRTOP,
                                       static_cast<std::uint16_t>(0x4000 + first.size() + second.size()))
                          .mtx();
    std::string plain = run_on_bytes({}, file).output;
    EXPECT_NE(plain.find("Basic:\n\n10 PRINT 1\nNoddy:\n"), std::string::npos) << plain;
    std::string with_a = run_on_bytes({"-a"}, file).output;
    EXPECT_NE(with_a.find("Basic:\n\n10 PRINT 1\n20 PRINT 2\nNoddy:\n"), std::string::npos) << with_a;
}

// A line of length 0 ends the BASIC listing; the stages after it still run
// from where the file stands, two bytes into the program.
TEST(BasicRun, BrokenLineStopsTheProgramButNotTheRun) {
    ByteVector program = basic_program({basic_record(0, {}), basic_line(10, {CLS})});
    ByteVector file = MtxBuilder().basic(program).mtx();
    test::RunResult result = run_on_bytes({}, file);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("Basic:\n\nCould not alloc memory for BASIC line (-2).\n"), std::string::npos)
        << result.output;
    // The Noddy lister reads on from there up to NBTOP: its region holds the
    // line that the BASIC listing did not reach, which it takes for a page.
    test::RunResult debug = run_on_bytes({"-N"}, file);
    EXPECT_NE(debug.output.find("(-2).\nNoddy:\n[4002]: {   6}: "), std::string::npos) << debug.output;
    EXPECT_TRUE(result.output.ends_with("\nBasic Variables:\nRemaining File Dump:\n\n\n")) << result.output;
}

// A list-protected save (BASBOT and BASTOP cleared; an MTX500 program at
// 0x8000) is walked up to ARRTOP
// by its length words. A record of 2 or 3 bytes has no line number, so it
// is no line: the walk ends before it, and its bytes are the first of the
// array area, not a "Short BASIC line".
TEST(BasicRun, HiddenWalkEndsAtARecordTooShortForALineNumber) {
    for (const std::uint8_t length : {2, 3}) {
        ByteVector short_record = basic_record(length, {0x41});
        short_record.resize(length);
        ByteVector program = basic_program({basic_line(10, {CLS}), short_record});
        ByteVector file = MtxBuilder()
                              .basic(program)
                              .sysvar_word(test::sysvar::BASBOT, 0)
                              .sysvar_word(test::sysvar::BASTOP, 0)
                              .sysvar_word(test::sysvar::NBTOP, 0)
                              .mtx();
        Options with;
        with.array_debug = true;
        const std::string listing = test::list_bytes(file, FileType::Mtx, with);
        EXPECT_EQ(listing.find("Short BASIC line"), std::string::npos) << listing;
        const std::string arrays = length == 2 ? "0x8006 02 00 " : "0x8006 03 00 41 ";
        EXPECT_NE(listing.find("10 CLS \nNoddy:\n\nArray Variables Dump:\n\t\n" + arrays), std::string::npos)
            << listing;
    }
}

}  // namespace
}  // namespace brivel

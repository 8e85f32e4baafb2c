// Where the listing finds a saved program: the origin of the program area
// on an MTX500 and an MTX512, BASIC that starts 16 KiB above BASBOT, array
// areas and pointers that count from the origin, and list-protected saves
// whose cleared pointers hide the program.
#include "image/program_area.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "fixture/noddy_pages.h"
#include "fixture/variable_area.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using namespace test::token;
using test::ByteVector;
using test::Machine;
using test::mtx_real;
using test::MtxBuilder;
using test::NoddyPages;
using test::VariableArea;

TEST(ProgramArea, OriginAndBasicStartFromTheSystemVariables) {
    struct Case {
        const char* what;
        std::uint8_t lstpg;
        std::uint16_t basbot, bastop, arrtop;
        bool basic_len_arrtop;
        std::uint16_t origin, basic_start;
        bool hidden;
    };
    const Case cases[] = {
        {"MTX500: lines 16 KiB above BASBOT", 0, 0x4000, 0x8123, 0x0200, false, 0x8000, 0x8000, false},
        {"MTX500 whose BASTOP is just the sum", 0, 0x4000, 0x8000, 0x0000, false, 0x8000, 0x8000, false},
        {"LSTPG 0, BASTOP below BASBOT + 0x4000", 0, 0x4000, 0x7FFF, 0x4000, false, 0x8000, 0x4000, false},
        {"LSTPG 0, the sum past 0xFFFF", 0, 0xC000, 0xFFFF, 0x0100, false, 0x8000, 0xC000, false},
        {"MTX512", 1, 0x4000, 0x9000, 0x5100, false, 0x4000, 0x4000, false},
        {"an expanded machine", 7, 0x4000, 0x4100, 0x0100, false, 0x4000, 0x4000, false},
        {"hidden on an MTX512", 1, 0x0000, 0x0000, 0x0345, false, 0x4000, 0x0000, true},
        {"hidden on an MTX500", 0, 0x0000, 0x0000, 0x0345, false, 0x8000, 0x0000, true},
        {"hidden, with -a", 1, 0x0000, 0x0000, 0x0345, true, 0x4000, 0x0000, false},
        {"cleared with no program area", 1, 0x0000, 0x0000, 0x0000, false, 0x4000, 0x0000, false},
        {"BASBOT cleared alone: hidden too", 1, 0x0000, 0x4100, 0x0345, false, 0x4000, 0x0000, true},
        {"BASBOT cleared alone, no program area", 1, 0x0000, 0x4100, 0x0000, false, 0x4000, 0x0000, true},
        {"BASBOT cleared alone, with -a", 1, 0x0000, 0x4100, 0x0345, true, 0x4000, 0x0000, false},
    };
    for (const Case& c : cases) {
        SysvarPointers pointers;
        pointers.lstpg = c.lstpg;
        pointers.basbot = c.basbot;
        pointers.bastop = c.bastop;
        pointers.arrtop = c.arrtop;
        ProgramArea area = locate_program(pointers, c.basic_len_arrtop);
        EXPECT_EQ(area.origin, c.origin) << c.what;
        EXPECT_EQ(area.basic_start, c.basic_start) << c.what;
        EXPECT_EQ(area.hidden, c.hidden) << c.what;
    }
}

TEST(ProgramArea, OffsetsCountFromTheOrigin) {
    EXPECT_EQ(program_offset(0x8010, 0x8000), 0x0010);
    EXPECT_EQ(program_offset(0xC123, 0x8000), 0x4123);
    EXPECT_EQ(program_offset(0x8456, 0x4000), 0x4456);
    EXPECT_EQ(program_offset(0x4456, 0x4000), 0x0456);
    // Below the origin an address counts within its 16 KiB page.
    EXPECT_EQ(program_offset(0x4456, 0x8000), 0x0456);
    EXPECT_EQ(program_offset(0x2010, 0x4000), 0x2010);
    EXPECT_EQ(program_offset(0x0000, 0x4000), 0x0000);
}

std::string listing(const ByteVector& file, const Options& with = {}) {
    return test::list_bytes(file, FileType::Mtx, with);
}

constexpr char kTrailerDump[] =
    "Remaining File Dump:\n"
    "\t\n"
    "0x0000 AA                                              \t.               \n"
    "\n"
    "\n";

Options debug_options() {
    Options with;
    with.basic_debug = with.noddy_debug = with.array_debug = true;
    return with;
}

TEST(ProgramArea, Mtx500SaveListsFrom0x8000WithPointersFromThere) {
    // BASBOT says 0x4000 as on every MTX, but a 500 has no RAM below
    // 0x8000: the lines, the page and the arrays lie 16 KiB higher, and
    // the value records count from 0x8000.
    ByteVector program = test::basic_program({test::basic_line(10, {PRINT, "\"HI\""})});
    ByteVector pages = NoddyPages().page("N", "AB").bytes();
    VariableArea vars;
    vars.numeric_array("A", {2}, {mtx_real(1.5), mtx_real(-3)})
        .string_array("B", {2}, 3, {"", "XYZ"})
        .string("S", "TAPE")
        .number("N", mtx_real(10));
    MtxBuilder save = vars.into(MtxBuilder().name("MTX500").machine(Machine::Mtx500).basic(program).noddy(pages));
    ASSERT_EQ(save.nbtop(), 0x8010);
    ASSERT_EQ(save.arrtop(), 0x002C);  // the program area's length, 0x8000..0x802B
    const std::string golden =
        "MTX Filename: MTX500          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "[8000]: {000A}: 10 PRINT \"HI\"\n"
        "Noddy:\n"
        "[800A]: {   6}: N\n"
        "---------------------------------------\n"
        "AB\n"
        "---------------------------------------\n"
        "\n"
        "Array Variables Dump:\n"
        "\t\n"
        "0x8010 02 00 00 00 00 40 81 00 00 00 C0 82 02 00 03 00 \t.....@..........\n"
        "0x8020 00 00 00 58 59 5A 00 00 54 41 50 45             \t...XYZ..TAPE    \n"
        "\n"
        "Basic Variables:\n"
        "0xC000 DIM A(2) (0x10 0x00 0x00 0x01 0x00)\n"
        "          LET A(1)= 1.500000000\n"
        "          LET A(2)=-3.000000000\n"
        "0xC001 DIM B$(2,3) (0x1C 0x00 0x00 0x02 0x00)\n"
        "          LET B$(2)=\"XYZ\"\n"
        "0xC002 LET S$=\"TAPE\" (0x26 0x00 0x00 0x04 0x00)\n"
        "0xC003 LET N= 10.000000000 (0x00 0x00 0x00 0x20 0x84)\n";
    EXPECT_EQ(listing(save.trailer({0xAA}).mtx(), debug_options()), golden + kTrailerDump);
}

TEST(ProgramArea, Mtx512ProgramPast0x8000KeepsItsArrayAreaToItsLength) {
    // 16 KiB of BASIC and a page end at 0x807F: the array area is ARRTOP
    // less NBTOP's offset from 0x4000, eleven bytes, not 16 KiB more.
    const std::string stars(16500, '*');
    ByteVector program = test::basic_program({test::basic_line(10, {REM, std::string_view(stars)})});
    ByteVector pages = NoddyPages().page("P", "Q").bytes();
    VariableArea vars;
    vars.numeric_array("C", {1}, {mtx_real(2)}).string("T", "OK");
    MtxBuilder save = vars.into(MtxBuilder().name("BIG512").machine(Machine::Mtx512).basic(program).noddy(pages));
    ASSERT_EQ(save.nbtop(), 0x807F);
    ASSERT_EQ(save.arrtop(), 0x408A);
    const std::string golden =
        "MTX Filename: BIG512          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "[4000]: {407A}: 10 REM " + stars + "\n"
        "Noddy:\n"
        "[807A]: {   5}: P\n"
        "---------------------------------------\n"
        "Q\n"
        "---------------------------------------\n"
        "\n"
        "Array Variables Dump:\n"
        "\t\n"
        "0x807F 01 00 00 00 00 00 82 00 00 4F 4B                \t.........OK     \n"
        "\n"
        "Basic Variables:\n"
        "0xC000 DIM C(1) (0x7F 0x40 0x00 0x01 0x00)\n"
        "          LET C(1)= 2.000000000\n"
        "0xC001 LET T$=\"OK\" (0x86 0x40 0x00 0x02 0x00)\n";
    EXPECT_EQ(listing(save.trailer({0xAA}).mtx(), debug_options()), golden + kTrailerDump);
}

// A list-protected program: its first line clears BASBOT, BASTOP and NBTOP
// and then the program saves itself; ARRTOP still spans the lines and the
// text of S$ after them.
MtxBuilder hidden_save() {
    test::AssemBlock hide;
    hide.code({0x21, 0x00, 0x00, 0x22, 0xAA, 0xFA, 0x22, 0xA7, 0xFA, 0x22, 0xA4, 0xFA, 0xC9})
        .label(0x0000, "HIDE")
        .comment(0x0000, "clear BASBOT")
        .end();
    ByteVector program =
        test::basic_program({test::assem_line(10, hide), test::basic_line(20, {PRINT, "\"SECRET\""})});
    VariableArea vars;
    vars.string("S", "HIDDEN");
    return vars.into(MtxBuilder().name("HIDDEN").machine(Machine::Mtx512).basic(program))
        .sysvar_word(test::sysvar::BASBOT, 0)
        .sysvar_word(test::sysvar::BASTOP, 0)
        .sysvar_word(test::sysvar::NBTOP, 0)
        .trailer({0xAA});
}

const std::string kHiddenProgram =
    "10 ASSEM \n"
    "CODE\n"
    "\n"
    "0x4007  21 00 00    HIDE:    LD HL,0               ;clear BASBOT                \n"
    "0x400A  22 AA FA             LD (64170),HL                                      \n"
    "0x400D  22 A7 FA             LD (64167),HL                                      \n"
    "0x4010  22 A4 FA             LD (64164),HL                                      \n"
    "0x4013  C9                   RET                                                \n"
    "\n"
    "Symbols:\n"
    "HIDE          4007  \n";

TEST(ProgramArea, ListProtectedSaveListsTheProgramItHides) {
    ASSERT_EQ(hidden_save().arrtop(), 0x0046);
    const std::string golden =
        "MTX Filename: HIDDEN          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "The system variables hide the BASIC program (BASBOT and BASTOP are 0): it is listed from 0x4000.\n" +
        kHiddenProgram +
        "20 PRINT \"SECRET\"\n"
        "Noddy:\n"
        "\n"
        "Basic Variables:\n"
        "0xC000 LET S$=\"HIDDEN\" (0x3E 0x00 0x00 0x06 0x00)\n";
    EXPECT_EQ(listing(hidden_save().mtx()), golden + kTrailerDump);
    // Read from a file on disk, the bytes that end the walk are read again
    // by the array area just the same.
    test::RunResult run = test::run_on_bytes({}, hidden_save().mtx());
    EXPECT_EQ(run.output, "brivel v0.4. Options: . File game.\n\n" + golden + kTrailerDump);

    // With -B the lines show where they are; the walk stops before the
    // text of S$ (its first word, 0, is no line length), which stays for
    // the array area at 0x403E.
    std::string debug = listing(hidden_save().mtx(), debug_options());
    EXPECT_NE(debug.find("[4000]: {0030}: 10 ASSEM \n"), std::string::npos);
    EXPECT_NE(debug.find("[4030]: {000E}: 20 PRINT \"SECRET\"\nNoddy:\n\nArray Variables Dump:\n\t\n"
                         "0x403E 00 00 48 49 44 44 45 4E                         \t..HIDDEN        \n"),
              std::string::npos);
}

TEST(ProgramArea, BasbotClearedAloneHidesTheProgramToo) {
    // BASTOP left as it was: the ROM never sets BASBOT to 0, so the program
    // is listed from the origin all the same, and the note says what the
    // system variables hold.
    const std::string golden =
        "MTX Filename: HIDDEN          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "The system variables hide the BASIC program (BASBOT is 0): it is listed from 0x4000.\n" +
        kHiddenProgram +
        "20 PRINT \"SECRET\"\n"
        "Noddy:\n"
        "\n"
        "Basic Variables:\n"
        "0xC000 LET S$=\"HIDDEN\" (0x3E 0x00 0x00 0x06 0x00)\n";
    for (std::uint16_t bastop : {0x403E, 0x1234}) {
        SCOPED_TRACE(bastop);
        EXPECT_EQ(listing(hidden_save().sysvar_word(test::sysvar::BASTOP, bastop).mtx()), golden + kTrailerDump);
    }
}

// A save as the MTX makes it: -a walks the program area, ARRTOP bytes from
// the origin, and stops before the first array block.
MtxBuilder save_with_arrays(Machine machine) {
    ByteVector program = test::basic_program({test::basic_line(10, {LET, "A", EQUALS, "1"}),
                                              test::basic_line(20, {PRINT, "A$"})});
    VariableArea vars;
    vars.numeric_array("A", {3}, {mtx_real(1), {}, mtx_real(3)}).string("S", "AB");
    return vars.into(MtxBuilder().name("ARRAYS").machine(machine).basic(program)).trailer({0xAA});
}

TEST(ProgramArea, DashAWalksThePartOfTheProgramAreaThatHoldsLines) {
    for (Machine machine : {Machine::Mtx512, Machine::Mtx500}) {
        const MtxBuilder save = save_with_arrays(machine);
        const std::uint16_t origin = machine == Machine::Mtx512 ? 0x4000 : 0x8000;
        SCOPED_TRACE(origin);
        // ARRTOP is far below the origin: read as an address, as it once
        // was, it would let no line be listed.
        ASSERT_LT(save.arrtop(), 0x0100);
        const std::string plain = listing(save.mtx());
        ASSERT_NE(plain.find("Basic:\n\n10 LET A=1\n20 PRINT A$\nNoddy:\n"), std::string::npos) << plain;
        Options dash_a;
        dash_a.basic_len_arrtop = true;
        EXPECT_EQ(listing(save.mtx(), dash_a), plain);
    }
}

TEST(ProgramArea, HiddenWalkEndsBeforeARecordThatWouldPassTheProgramArea) {
    // ARRTOP cut to end inside line 20: the walk stops before it, and the
    // three bytes of it that the area holds are read as the array area.
    ByteVector file = hidden_save().sysvar_word(test::sysvar::ARRTOP, 0x0033).mtx();
    Options with;
    with.array_debug = true;
    std::string text = listing(file, with);
    std::string basic = text.substr(0, text.find("Noddy:\n"));
    EXPECT_EQ(basic.substr(basic.find("Basic:\n")),
              "Basic:\n\nThe system variables hide the BASIC program (BASBOT and BASTOP are 0): it is listed "
              "from 0x4000.\n" +
                  kHiddenProgram);
    EXPECT_NE(text.find("Noddy:\n\nArray Variables Dump:\n\t\n0x4030 0E 00 14    "), std::string::npos);
}

TEST(ProgramArea, HiddenWalkEndsWhereTheFileEndsInsideALengthWord) {
    // The file stops one byte into line 20's length word: the walk ends
    // there, and that byte is read again as the first of the array area,
    // which the file ends in.
    ByteVector file = hidden_save().mtx();
    const std::size_t line20_at = 18 + 601 + 0x30;  // header, system variables, line 10
    ASSERT_EQ(file.at(line20_at), 0x0E);
    file.resize(line20_at + 1);
    Options with;
    with.array_debug = true;
    std::string text = listing(file, with);
    EXPECT_TRUE(text.ends_with(kHiddenProgram + "Noddy:\n\nArray Variables Dump:\n\t\n0x4030 0E" +
                               std::string(46, ' ') + "\t." + std::string(15, ' ') +
                               "\n\nThe file ends 21 bytes before the end of this region.\n"
                               "Basic Variables:\nRemaining File Dump:\n\n\n"))
        << text;
}

TEST(ProgramArea, HiddenProgramOnAnMtx500IsListedFrom0x8000) {
    ByteVector program = test::basic_program({test::basic_line(10, {CLS})});
    ByteVector file = MtxBuilder()
                          .name("HIDDEN500")
                          .machine(Machine::Mtx500)
                          .basic(program)
                          .sysvar_word(test::sysvar::BASBOT, 0)
                          .sysvar_word(test::sysvar::BASTOP, 0)
                          .sysvar_word(test::sysvar::NBTOP, 0)
                          .mtx();
    std::string text = listing(file, debug_options());
    EXPECT_NE(text.find("it is listed from 0x8000.\n[8000]: {0006}: 10 CLS \nNoddy:\n"), std::string::npos);
}

TEST(ProgramArea, SavesTheOldRulesReadRightListAsBefore) {
    // A small program with a page and a string on an MTX512 (NBTOP between
    // 0x4000 and 0x7FFF), and the same save with LSTPG 0 (BASTOP below
    // BASBOT + 0x4000): the same listing.
    ByteVector program = test::basic_program({test::basic_line(10, {PRINT, "S$"})});
    ByteVector pages = NoddyPages().page("N", "AB").bytes();
    VariableArea vars;
    vars.string("S", "OLD");
    MtxBuilder save = vars.into(MtxBuilder().name("OLD").machine(Machine::Mtx512).basic(program).noddy(pages));
    const std::string golden =
        "MTX Filename: OLD             STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "[4000]: {0008}: 10 PRINT S$\n"
        "Noddy:\n"
        "[4008]: {   6}: N\n"
        "---------------------------------------\n"
        "AB\n"
        "---------------------------------------\n"
        "\n"
        "Array Variables Dump:\n"
        "\t\n"
        "0x400E 00 00 4F 4C 44                                  \t..OLD           \n"
        "\n"
        "Basic Variables:\n"
        "0xC000 LET S$=\"OLD\" (0x0E 0x00 0x00 0x03 0x00)\n";
    EXPECT_EQ(listing(save.trailer({0xAA}).mtx(), debug_options()), golden + kTrailerDump);
    ByteVector as_lstpg0 = save.sysvar_byte(test::sysvar::LSTPG, 0).mtx();
    EXPECT_EQ(listing(as_lstpg0, debug_options()), golden + kTrailerDump);

    // NBTOP below 0x4000 (BASBOT 0x2000, as a machine-code save may leave
    // it): the pointers count within its 16 KiB page, LSTPG 0 or 1.
    for (std::uint8_t lstpg : {0, 1}) {
        VariableArea low;
        low.string("S", "LOW");
        ByteVector file = low.into(MtxBuilder().basbot(0x2000).sysvar_byte(test::sysvar::LSTPG, lstpg)).mtx();
        std::string text = listing(file, debug_options());
        EXPECT_NE(text.find("Noddy:\n\nArray Variables Dump:\n\t\n0x2000 00 00 4C 4F 57 "), std::string::npos);
        EXPECT_NE(text.find("0xC000 LET S$=\"LOW\" (0x00 0x20 0x00 0x03 0x00)\n"), std::string::npos);
    }

    // With -a the walk runs from BASBOT as given, 0x0000 for a hidden
    // program, and nothing is said of hiding.
    Options with_arrtop = debug_options();
    with_arrtop.basic_len_arrtop = true;
    std::string text = listing(hidden_save().mtx(), with_arrtop);
    EXPECT_EQ(text.find("hide"), std::string::npos);
    EXPECT_NE(text.find("Basic:\n\n[0000]: {0030}: 10 ASSEM \n"), std::string::npos);
}

}  // namespace
}  // namespace brivel

// A save cut short in each of its regions: what the file holds of that
// region is listed, then where the file ends, then the headings of the
// stages after it; no byte past the end is listed.
#include <gtest/gtest.h>

#include <string>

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

// A tape of an MTX512 program: two lines, a Noddy page, a numeric array, a
// string and a number.
MtxBuilder tape() {
    ByteVector program = test::basic_program(
        {test::basic_line(10, {PRINT, "\"HI\""}), test::basic_line(20, {LET, "N", EQUALS, "10"})});
    ByteVector pages = NoddyPages().page("N", "AB").bytes();
    VariableArea vars;
    vars.numeric_array("A", {2}, {mtx_real(1.5), mtx_real(-3)}).string("S", "TAPE").number("N", mtx_real(10));
    return vars.into(MtxBuilder().name("CUT").machine(Machine::Mtx512).basic(program).noddy(pages));
}

ByteVector cut(const ByteVector& file, std::size_t size) {
    return ByteVector(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
}

Options debug_options() {
    Options with;
    with.basic_debug = with.noddy_debug = with.array_debug = with.variables_debug = true;
    return with;
}

const std::string kHeader = "MTX Filename: CUT             STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n";
const std::string kLines = "Basic:\n\n10 PRINT \"HI\"\n20 LET N=10\n";
const std::string kPage = "N\n---------------------------------------\nAB\n---------------------------------------\n";
const std::string kEmptyDump = "Remaining File Dump:\n\n\n";

// The file's offsets: the 18-byte header, 601 bytes of system variables,
// the lines (20 bytes) and the page (6) from 0x4000, the array area (18),
// then the variable area (19: four name bytes, three records).
constexpr std::size_t kLinesAt = 18 + 601;
constexpr std::size_t kArraysAt = kLinesAt + 26;
constexpr std::size_t kVariablesAt = kArraysAt + 18;

TEST(FileEnd, EachRegionListsWhatTheFileHoldsOfItThenWhereItEnds) {
    const ByteVector whole = tape().mtx();
    ASSERT_EQ(whole.size(), kVariablesAt + 19);
    struct Case {
        const char* what;
        std::size_t size;
        std::string listing;
    };
    const Case cases[] = {
        {"inside the system variables", 18 + 300,
         kHeader + "The file ends 301 bytes before the end of this region.\n"
                   "Basic:\n\nNoddy:\n\nBasic Variables:\n" + kEmptyDump},
        {"inside line 20, after its line number", kLinesAt + 14,
         kHeader + "Basic:\n\n10 PRINT \"HI\"\n20 \nThe file ends 6 bytes before the end of this region.\n"
                   "Noddy:\n\nBasic Variables:\n" + kEmptyDump},
        {"inside the Noddy page", kLinesAt + 24,
         kHeader + kLines +
             "Noddy:\nNoddy bytes not listed:\n\t\n"
             "0x4014 06 00 CE 41                                     \t...A            \n\n"
             "The file ends 2 bytes before the end of this region.\n\n"
             "Basic Variables:\n" + kEmptyDump},
        {"inside the array area", kArraysAt + 7,
         kHeader + kLines + "Noddy:\n" + kPage + "\nThe file ends 11 bytes before the end of this region.\n"
                            "Basic Variables:\n" + kEmptyDump},
        {"inside the variable area: the records of S and N are there, A's is not", kVariablesAt + 14,
         kHeader + kLines + "Noddy:\n" + kPage +
             "\nBasic Variables:\n"
             "0xC001 LET S$=\"TAPE\" (0x26 0x00 0x00 0x04 0x00)\n"
             "0xC002 LET N= 10.000000000 (0x00 0x00 0x00 0x20 0x84)\n"
             "The file ends 5 bytes before the end of this region.\n" + kEmptyDump},
        {"the whole file", whole.size(),
         kHeader + kLines + "Noddy:\n" + kPage +
             "\nBasic Variables:\n"
             "0xC000 DIM A(2) (0x1A 0x00 0x00 0x01 0x00)\n"
             "          LET A(1)= 1.500000000\n"
             "          LET A(2)=-3.000000000\n"
             "0xC001 LET S$=\"TAPE\" (0x26 0x00 0x00 0x04 0x00)\n"
             "0xC002 LET N= 10.000000000 (0x00 0x00 0x00 0x20 0x84)\n" + kEmptyDump},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::list_bytes(cut(whole, c.size), FileType::Mtx), c.listing);
    }
}

TEST(FileEnd, DebugDumpsShowOnlyTheBytesTheFileHolds) {
    const ByteVector whole = tape().mtx();
    const std::string listing = test::list_bytes(cut(whole, kArraysAt + 7), FileType::Mtx, debug_options());
    EXPECT_EQ(listing, kHeader +
                           "Basic:\n\n[4000]: {000A}: 10 PRINT \"HI\"\n[400A]: {000A}: 20 LET N=10\n"
                           "Noddy:\n[4014]: {   6}: " + kPage + "\n"
                           "Array Variables Dump:\n\t\n"
                           "0x401A 02 00 00 00 00 40 81                            \t.....@.         \n\n"
                           "The file ends 11 bytes before the end of this region.\n"
                           "Basic Variables:\n" + kEmptyDump);
    // With -S, the block cut inside the BASTOP dump: that dump shows the
    // bytes the file holds, and no field or dump after it is shown.
    Options sysvars;
    sysvars.show_sysvars = true;
    const std::string block = test::list_bytes(cut(whole, 18 + (0xFAB0 - 0xF8F2)), FileType::Mtx, sysvars);
    EXPECT_NE(block.find("0xFAAA BASBOT:  4000\t\t; Bottom of Basic\n\nBASTOP:\n\t\n"
                         "0xFAAC 00 00 00 00                                     \t....            \n\n"
                         "The file ends 155 bytes before the end of this region.\nBasic:\n\n"),
              std::string::npos)
        << block;
    EXPECT_EQ(block.find("ARRTOP:"), std::string::npos);
}

}  // namespace
}  // namespace brivel

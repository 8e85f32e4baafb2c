// Whole runs of brivel, from the banner to the final dump, byte for byte: a
// small tape with a BASIC line, a Noddy page and every kind of variable,
// with the Noddy, array and variable debug options; and a small image whose
// two array records share one block.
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
using test::mtx_real;
using test::MtxBuilder;
using test::NoddyPages;
using test::NoddyText;
using test::VariableArea;

ByteVector shopping_tape() {
    ByteVector program = test::basic_program({test::basic_line(10, {PRINT, "Q(1,2)"})});
    ByteVector pages =
        NoddyPages()
            .page("LIST", NoddyText().chars("EGGS").spaces(35).chars("MILK AND BREAD, AND WHATEVER ELSE IS ON OFFER"))
            .bytes();
    VariableArea variables(0xC000);
    variables.number("N", mtx_real(-2.5))
        .string("SHOP", "CORNER")
        .numeric_array("Q", {2, 2}, {mtx_real(12), {}, {}, mtx_real(0.25)})
        .string_array("I", {2}, 4, {"EGGS", "\x01"});
    return variables.into(MtxBuilder().name("SHOPPING").basbot(0x4000).basic(program).noddy(pages))
        .trailer({0x01, 0x02, 0x03})
        .mtx();
}

TEST(VariablesRun, NoddyAndVariableDebugListingOfAWholeTape) {
    // The second element of I$ holds only the control byte 0x01: it is not
    // empty, and prints as a pair of quotes.
    const std::string golden =
        "brivel v0.4. Options: -NAV. File shop.mtx.\n"
        "\n"
        "MTX Filename: SHOPPING        STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "10 PRINT Q(1,2)\n"
        "Noddy:\n"
        "[400C]: {  39}: LIST\n"
        "---------------------------------------\n"
        "EGGS                                   \n"
        "MILK AND BREAD, AND WHATEVER ELSE IS ON\n"
        " OFFER\n"
        "---------------------------------------\n"
        "\n"
        "Array Variables Dump:\n"
        "\t\n"
        "0x4045 00 00 43 4F 52 4E 45 52 02 00 02 00 00 00 00 40 \t..CORNER.......@\n"
        "0x4055 84 00 00 00 00 00 00 00 00 00 00 00 00 00 00 7F \t................\n"
        "0x4065 02 00 04 00 45 47 47 53 01 00 00 00             \t....EGGS....    \n"
        "\n"
        "Basic Variables Dump:\n"
        "\t\n"
        "0xC000 CE 48 4F 50 93 F1 A9 00 65 00 00 02 00 4D 00 00 \t.HOP....e....M..\n"
        "0xC010 02 00 45 00 00 06 00 00 00 00 A0 82             \t..E.........    \n"
        "\n"
        "Basic Variables:\n"
        "0xC000 LET N=-2.500000000 (0x00 0x00 0x00 0xA0 0x82)\n"
        "0xC001 LET SHOP$=\"CORNER\" (0x45 0x00 0x00 0x06 0x00)\n"
        "0xC005 DIM Q(2,2) (0x4D 0x00 0x00 0x02 0x00)\n"
        "          LET Q(1,1)= 12.000000000\n"
        "          LET Q(2,2)= 0.250000000\n"
        "0xC006 DIM I$(2,4) (0x65 0x00 0x00 0x02 0x00)\n"
        "          LET I$(1)=\"EGGS\"\n"
        "          LET I$(2)=\"\"\n"
        "Remaining File Dump:\n"
        "\t\n"
        "0x0000 01 02 03                                        \t...             \n"
        "\n"
        "\n";
    test::RunResult run = test::run_on_bytes({"-NAV"}, shopping_tape(), "shop.mtx");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, golden);
}

TEST(VariablesRun, TwoRecordsSharingOneBlockListItsElementsOnce) {
    // A 112-byte .sdx image holding only the system variables the listing
    // reads, an array A(2) and a second record, B, pointing at A's block.
    VariableArea variables;
    variables.numeric_array("A", {2}, {mtx_real(1), mtx_real(2)}).sharing(0xE2, {}, 0);
    ByteVector image = variables.into(MtxBuilder().image_start(0xFA7B).systop(0xFACE)).sdx();
    ASSERT_EQ(image.size(), 112u);
    const std::string golden =
        "brivel v0.4. Options: -x. File shared.sdx.\n"
        "\n"
        "Basic:\n"
        "\n"
        "Noddy:\n"
        "\n"
        "Basic Variables:\n"
        "0xC000 DIM A(2) (0x00 0x00 0x00 0x01 0x00)\n"
        "          LET A(1)= 1.000000000\n"
        "          LET A(2)= 2.000000000\n"
        "0xC001 DIM B(2) (0x00 0x00 0x00 0x01 0x00)\n"
        "          Elements as listed for A\n"
        "Remaining File Dump:\n"
        "\n"
        "\n";
    test::RunResult run = test::run_on_bytes({"-x"}, image, "shared.sdx");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, golden);
}

}  // namespace
}  // namespace brivel

// The BASIC variables: the walk over the names, values taken downward from
// CALCBOT, the four kinds, element skipping and index order, and images
// whose pointers lead outside their regions.
#include "variables/variable_lister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/output.h"
#include "fixture/mtx_builder.h"
#include "fixture/variable_area.h"
#include "support/run_capture.h"
#include "support/stage_run.h"

namespace brivel {
namespace {

using test::ByteVector;
using test::mtx_real;
using test::RealBytes;
using test::VariableArea;

constexpr char kHeading[] = "Basic Variables:\n";

struct Pointers {
    std::uint16_t cursor = 0x2000;  // where the array area begins
    std::uint16_t varnam = 0xC000;
    std::uint16_t valbot = 0xC001;
    std::uint16_t calcbot = 0xC001;
    std::uint16_t arrtop = 0x2000;
    std::uint16_t nbtop = 0x2000;
    std::uint16_t origin = 0x4000;  // of the program area, as on an MTX512
};

struct VariablesRun {
    std::string text;      // everything printed
    std::string listing;   // what follows "Basic Variables:\n"
    std::uint16_t cursor = 0;
    int flushes = 0;
    std::uint64_t position = 0;  // file bytes read
};

// The file holds the array area, then the variable area, then bytes that
// must not be read.
VariablesRun list_raw(const ByteVector& array_area, const ByteVector& variable_area, const Pointers& at,
                      const Options& with = {}) {
    ByteVector file_bytes = array_area;
    file_bytes.insert(file_bytes.end(), variable_area.begin(), variable_area.end());
    file_bytes.insert(file_bytes.end(), 8, 0xEE);
    auto place = [&](ImageWalk& walk) {
        walk.address = at.cursor;
        walk.pointers.varnam = at.varnam;
        walk.pointers.valbot = at.valbot;
        walk.pointers.calcbot = at.calcbot;
        walk.pointers.arrtop = at.arrtop;
        walk.noddy_top = at.nbtop;
        walk.area.origin = at.origin;
    };
    const test::StageRun stage = test::run_stage(file_bytes, with, place, list_variables);
    VariablesRun run;
    run.text = stage.text;
    run.cursor = stage.address;
    run.flushes = stage.flushes;
    run.position = stage.position;
    std::string::size_type heading = run.text.find(kHeading);
    if (heading != std::string::npos) run.listing = run.text.substr(heading + sizeof kHeading - 1);
    return run;
}

// The variables laid out with consistent pointers: array area at NBTOP 0x2000,
// names from VARNAM, a closing byte, the value records up to CALCBOT.
VariablesRun list_area(const VariableArea& area, std::uint8_t closing = 0x00, const Options& with = {}) {
    Pointers at;
    ByteVector arrays = area.arrays();
    ByteVector variables = area.names();
    variables.push_back(closing);
    ByteVector values = area.values(at.nbtop);
    variables.insert(variables.end(), values.begin(), values.end());
    at.varnam = area.varnam();
    at.valbot = static_cast<std::uint16_t>(at.varnam + area.names().size() + 1);
    at.calcbot = static_cast<std::uint16_t>(at.valbot + values.size());
    at.arrtop = static_cast<std::uint16_t>((at.nbtop & 0x3FFF) + arrays.size());
    return list_raw(arrays, variables, at, with);
}

// The worked image: a number A, a numeric array B(2) and a string S.
const ByteVector kWorkedArrays = [] {
    ByteVector area(32, 0);
    const ByteVector b{0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::copy(b.begin(), b.end(), area.begin());
    const ByteVector s{0x00, 0x00, 0x48, 0x49};
    std::copy(s.begin(), s.end(), area.begin() + 0x10);
    return area;
}();
const ByteVector kWorkedNames{0xC1, 0xE2, 0x93};
const ByteVector kWorkedValues{0x10, 0x20, 0x00, 0x02, 0x00, 0x00, 0x20, 0x00, 0x01,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x81};
const std::string kWorkedListing =
    "0xBFFC LET A= 1.000000000 (0x00 0x00 0x00 0x00 0x81)\n"
    "0xBFFD DIM B(2) (0x00 0x20 0x00 0x01 0x00)\n"
    "          LET B(1)= 1.000000000\n"
    "0xBFFE LET S$=\"HI\" (0x10 0x20 0x00 0x02 0x00)\n";

TEST(VariableLister, WorkedImageListsFourLinesAndLeavesCursorBelowValbot) {
    ByteVector variables = kWorkedNames;
    variables.push_back(0x00);
    variables.insert(variables.end(), kWorkedValues.begin(), kWorkedValues.end());
    Pointers at{0x2000, 0xBFFC, 0xC000, 0xC00F, 0x2020, 0x2000};
    VariablesRun run = list_raw(kWorkedArrays, variables, at);
    EXPECT_EQ(run.text, kHeading + kWorkedListing);
    EXPECT_EQ(run.cursor, 0xBFFF);
    EXPECT_EQ(run.position, 32u + 19u);
    // The two dumps flush (printed or not); the listing itself ends without
    // a newline or a flush of its own.
    EXPECT_EQ(run.flushes, 2);
}

TEST(VariableLister, WorkedImageInAWholeRunWithBothDumps) {
    ByteVector file = test::MtxBuilder()
                          .basbot(0x2000)
                          .arrays(kWorkedArrays)
                          .variables(0xBFFC, kWorkedNames, kWorkedValues)
                          .trailer({0x55})
                          .mtx();
    Options with;
    with.array_debug = true;
    with.variables_debug = true;
    std::string text = test::list_bytes(file, FileType::Mtx, with);

    std::string arrays_dump =
        "Array Variables Dump:\n\t\n"
        "0x2000 02 00 00 00 00 00 81 00 00 00 00 00 00 00 00 00 \t................\n"
        "0x2010 00 00 48 49 00 00 00 00 00 00 00 00 00 00 00 00 \t..HI............\n\n";
    std::string variables_dump =
        "Basic Variables Dump:\n\t\n"
        "0xBFFC C1 E2 93 00 10 20 00 02 00 00 20 00 01 00 00 00 \t..... .... .....\n"
        "0xC00C 00 00 81 " + std::string(39, ' ') + "\t..." + std::string(13, ' ') + "\n\n";
    std::string final_dump = "Remaining File Dump:\n\t\n0x0000 55 " + std::string(45, ' ') + "\tU" +
                             std::string(15, ' ') + "\n\n\n";
    std::string expected = arrays_dump + variables_dump + kHeading + kWorkedListing + final_dump;
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

TEST(VariableLister, NoNameIsWalkedWhenValbotIsAtOrBelowVarnamPlusOne) {
    for (std::uint16_t valbot : {0xC001, 0xC000, 0xBFF0, 0x0000}) {
        ByteVector variables{0xC1, 0xC2, 0x00, 0x00, 0x00, 0x00, 0x81};
        Pointers at{0x2000, 0xC000, valbot, 0xC007, 0x2000, 0x2000};
        VariablesRun run = list_raw({}, variables, at);
        EXPECT_EQ(run.text, kHeading) << valbot;
        EXPECT_EQ(run.cursor, 0xC000) << valbot;
    }
}

TEST(VariableLister, ByteAtValbotMinusOneIsNeverReadEvenAsAKindByte) {
    // The closing byte 0xC2 would be a number B.
    VariablesRun run = list_area(VariableArea().number("A", mtx_real(2.5)), 0xC2);
    EXPECT_EQ(run.listing, "0xC000 LET A= 2.500000000 (0x00 0x00 0x00 0x20 0x82)\n");
    EXPECT_EQ(run.cursor, 0xC001);
}

TEST(VariableLister, NamePrintsInStoredOrderUpToAZeroByteAndOwnsTheNextRecordDown) {
    VariableArea area;
    area.number("ABC", mtx_real(1))
        .raw(0xC1, {'X', 0x00, 'Y'}, mtx_real(-1))  // a zero name byte ends the printed name
        .number("Z", mtx_real(100));
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing,
              "0xC000 LET ABC= 1.000000000 (0x00 0x00 0x00 0x00 0x81)\n"
              "0xC003 LET AX=-1.000000000 (0x00 0x00 0x00 0x80 0x81)\n"
              "0xC007 LET Z= 100.000000000 (0x00 0x00 0x00 0x48 0x87)\n");
}

TEST(VariableLister, NameBytesWithoutAKindByteBeforeValbotAreNotPrinted) {
    VariableArea area;
    area.number("A", mtx_real(1)).raw(0x00, {'Q', 'R'}, {});  // 0x00 is a name byte: no kind byte
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing, "0xC000 LET A= 1.000000000 (0x00 0x00 0x00 0x00 0x81)\n");
}

TEST(VariableLister, ZeroNumericElementsAreSkippedButTinyOnesAreNot) {
    VariableArea area;
    area.numeric_array("Z", {3}, std::vector<RealBytes>(3))
        .numeric_array("T", {3}, {RealBytes{}, RealBytes{0x01, 0x00, 0x00, 0x00, 0x00}, RealBytes{}});
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing,
              "0xC000 DIM Z(3) (0x00 0x20 0x00 0x01 0x00)\n"
              "0xC001 DIM T(3) (0x11 0x20 0x00 0x01 0x00)\n"
              "          LET T(2)= 0.000000000\n");
}

TEST(VariableLister, IndicesStepLastDimensionFastest) {
    std::vector<RealBytes> elements;
    for (int i = 1; i <= 6; ++i) elements.push_back(mtx_real(i));
    VariablesRun run = list_area(VariableArea().numeric_array("M", {2, 3}, elements));
    EXPECT_EQ(run.listing,
              "0xC000 DIM M(2,3) (0x00 0x20 0x00 0x02 0x00)\n"
              "          LET M(1,1)= 1.000000000\n"
              "          LET M(1,2)= 2.000000000\n"
              "          LET M(1,3)= 3.000000000\n"
              "          LET M(2,1)= 4.000000000\n"
              "          LET M(2,2)= 5.000000000\n"
              "          LET M(2,3)= 6.000000000\n");
}

TEST(VariableLister, StringArrayShowsSizesThenLengthAndOnlyPrintableBytes) {
    VariableArea area;
    area.string_array("N", {3}, 5, {std::string("\0ABCD", 5), "     ", "A\x07" "B"})
        .string("C", "A\x07" "B")
        .string_array("E", {2}, 4, {"", "LAST"});
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing,
              "0xC000 DIM N$(3,5) (0x00 0x20 0x00 0x02 0x00)\n"
              "          LET N$(2)=\"     \"\n"
              "          LET N$(3)=\"AB\"\n"
              "0xC001 LET C$=\"A\x07" "B\" (0x13 0x20 0x00 0x03 0x00)\n"
              "0xC002 DIM E$(2,4) (0x18 0x20 0x00 0x02 0x00)\n"
              "          LET E$(2)=\"LAST\"\n");
}

TEST(VariableLister, NamesAndStringTextsAreFileBytesMadeSafeOnATerminal) {
    VariableArea area;
    area.string("S\x1b", "\x1b[2J");
    set_terminal_safe(true);
    VariablesRun run = list_area(area);
    set_terminal_safe(false);
    EXPECT_EQ(run.listing, "0xC000 LET S?$=\"?[2J\" (0x00 0x20 0x00 0x04 0x00)\n");
}

TEST(VariableLister, ElementCountIsTheProductOfSizesModulo65536) {
    std::vector<RealBytes> ones(4, mtx_real(1));
    VariableArea area;
    ByteVector square{0x00, 0x01, 0x00, 0x01};  // 256 by 256: 65536 elements, count 0
    for (const RealBytes& one : ones) square.insert(square.end(), one.begin(), one.end());
    area.raw(0xE1 + 'Z' - 'A', {}, {0, 0, 0, 2, 0}, square);
    // 3 * 21846 = 65538: two elements, though the block holds more.
    area.raw(0xE1 + 'W' - 'A', {}, {0, 0, 0, 2, 0}, [&] {
        ByteVector block{0x03, 0x00, 0x56, 0x55};
        for (int i = 0; i < 3; ++i) block.insert(block.end(), ones[0].begin(), ones[0].end());
        return block;
    }());
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing,
              "0xC000 DIM Z(256,256) (0x00 0x20 0x00 0x02 0x00)\n"
              "0xC001 DIM W(3,21846) (0x18 0x20 0x00 0x02 0x00)\n"
              "          LET W(1,1)= 1.000000000\n"
              "          LET W(1,2)= 1.000000000\n");
}

TEST(VariableLister, ArrayWithoutDimensionsHasOneElementWithEmptyParentheses) {
    VariablesRun run = list_area(VariableArea().numeric_array("D", {}, {mtx_real(1)}));
    EXPECT_EQ(run.listing,
              "0xC000 DIM D() (0x00 0x20 0x00 0x00 0x00)\n"
              "          LET D()= 1.000000000\n");
}

// The indices as the MTX steps them, one element after another: the last
// dimension first, carrying into the one before when an index passes its
// size, and stopping after the first.
std::vector<std::string> stepped_indices(const std::vector<std::uint16_t>& sizes, std::size_t count) {
    std::vector<std::uint32_t> index(sizes.size(), 1);
    std::vector<std::string> all;
    for (std::size_t e = 0; e < count; ++e) {
        std::string text;
        for (std::size_t d = 0; d < index.size(); ++d) text += (d == 0 ? "" : ",") + std::to_string(index[d]);
        all.push_back(text);
        for (std::size_t d = index.size(); d-- > 0;) {
            if (++index[d] <= sizes[d]) break;
            index[d] = 1;
        }
    }
    return all;
}

TEST(VariableLister, IndicesMatchTheStepByStepCountOfTheMtx) {
    std::mt19937 random(7);
    std::vector<std::vector<std::uint16_t>> shapes = {
        {7, 40000},      // count 17856, more than the area holds
        {3, 65535, 2},   // count 65530; the first index can never move
        {1, 1, 4, 1, 3}, // dimensions of size 1 are passed over
    };
    for (int i = 0; i < 20; ++i) {
        std::vector<std::uint16_t> shape(1 + random() % 6);
        for (auto& size : shape) size = static_cast<std::uint16_t>(1 + random() % 4);
        shapes.push_back(shape);
    }
    for (const auto& shape : shapes) {
        std::size_t product = 1;
        for (std::uint16_t size : shape) product = (product * size) % 65536;
        std::size_t fit = (65535 - 2 * shape.size()) / 5;  // whole elements the area can hold
        std::size_t listed = std::min(product, fit);
        VariableArea area;
        area.numeric_array("X", shape, std::vector<RealBytes>(listed, mtx_real(1)));
        VariablesRun run = list_area(area);

        std::vector<std::string> expected = stepped_indices(shape, listed);
        std::size_t line_start = run.listing.find('\n') + 1;
        std::size_t compared = 0;
        for (const std::string& indices : expected) {
            std::string line = "          LET X(" + indices + ")= 1.000000000\n";
            if (run.listing.compare(line_start, line.size(), line) != 0) {
                ADD_FAILURE() << "element " << compared << " of shape of " << shape.size() << " dimensions: "
                              << run.listing.substr(line_start, line.size());
                break;
            }
            line_start += line.size();
            ++compared;
        }
        EXPECT_EQ(line_start, run.listing.size()) << shape.size() << " dimensions";
    }
}

// Images whose pointers lead outside the regions: whatever they point at
// outside the two buffers reads as zero, and the walk ends.

TEST(VariableLister, RecordsBelowTheVariableAreaReadAsZero) {
    // Three names and no values: A's record takes the area's last bytes,
    // B's and C's lie below its first byte.
    ByteVector variables{0xC1, 0xC2, 0xC3, 0x00};
    Pointers at{0x2000, 0xC000, 0xC004, 0xC004, 0x2000, 0x2000};
    VariablesRun run = list_raw({}, variables, at);
    EXPECT_EQ(run.listing,
              "0xC000 LET A=-0.000000000 (0x00 0xC1 0xC2 0xC3 0x00)\n"
              "0xC001 LET B=0 (0x00 0x00 0x00 0x00 0x00)\n"
              "0xC002 LET C=0 (0x00 0x00 0x00 0x00 0x00)\n");
}

TEST(VariableLister, NamesPastTheVariableAreaReadAsZeroAndTheWalkStillEnds) {
    // VALBOT far above CALCBOT: the walk goes on through the value bytes
    // (name bytes here) and past the area's end.
    ByteVector variables{0xC1, 0x00, 0x00, 0x00, 0x00, 0x80};
    Pointers at{0x2000, 0xC000, 0xFFFF, 0xC006, 0x2000, 0x2000};
    VariablesRun run = list_raw({}, variables, at);
    EXPECT_EQ(run.listing, "0xC000 LET A= 0.500000000 (0x00 0x00 0x00 0x00 0x80)\n");
    EXPECT_EQ(run.cursor, 0xFFFE);
    EXPECT_EQ(run.position, 6u);
}

TEST(VariableLister, BlocksAndTextsOutsideTheArrayAreaReadAsZeroOrAreCut) {
    VariableArea area;
    area.raw(0xE1, {}, {0x00, 0x30, 0x00, 0x02, 0x00})         // numeric array A beyond the area
        .raw(0xA1 + 1, {}, {0x00, 0x30, 0x00, 0x02, 0x00})     // string array B beyond it
        .raw(0x81 + 2, {}, {0x00, 0x30, 0x00, 0x05, 0x00})     // string C beyond it
        .raw(0x81 + 3, {}, {0x00, 0x00, 0x00, 0x09, 0x00}, {0x00, 0x00, 'A', 'B', 'C'});  // D cut at the end
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing,
              "0xC000 DIM A(0,0) (0x00 0x30 0x00 0x02 0x00)\n"
              "0xC001 DIM B$(0,0) (0x00 0x30 0x00 0x02 0x00)\n"
              "0xC002 LET C$=\"\" (0x00 0x30 0x00 0x05 0x00)\n"
              "0xC003 LET D$=\"ABC\" (0x00 0x20 0x00 0x09 0x00)\n");
}

TEST(VariableLister, StringArrayStoringZeroDimensionsIsListedWithNone) {
    ByteVector block{0x03, 0x00, 'X', 'Y', 'Z'};  // element length 3, one element
    VariablesRun run = list_area(VariableArea().raw(0xA1, {}, {0, 0, 0, 0, 0}, block));
    EXPECT_EQ(run.listing,
              "0xC000 DIM A$(3) (0x00 0x20 0x00 0x00 0x00)\n"
              "          LET A$()=\"XYZ\"\n");
}

TEST(VariableLister, StringElementsOfLengthZeroAreEmpty) {
    ByteVector block{0x04, 0x00, 0x00, 0x00, 'X'};  // 4 elements of length 0, then a byte
    VariablesRun run = list_area(VariableArea().raw(0xA1, {}, {0, 0, 0, 2, 0}, block));
    EXPECT_EQ(run.listing, "0xC000 DIM A$(4,0) (0x00 0x20 0x00 0x02 0x00)\n");
}

TEST(VariableLister, ElementCountOf65535EndsWhereTheAreaEnds) {
    // Two elements in the area, 65533 more claimed beyond it.
    ByteVector block{0xFF, 0xFF};
    for (int i = 0; i < 2; ++i) {
        RealBytes one = mtx_real(1);
        block.insert(block.end(), one.begin(), one.end());
    }
    block.push_back(0x81);  // the first byte of a third element; the rest lie past the area
    VariablesRun run = list_area(VariableArea().raw(0xE1, {}, {0, 0, 0, 1, 0}, block));
    EXPECT_EQ(run.listing,
              "0xC000 DIM A(65535) (0x00 0x20 0x00 0x01 0x00)\n"
              "          LET A(1)= 1.000000000\n"
              "          LET A(2)= 1.000000000\n"
              "          LET A(3)= 0.000000000\n");
}

// "1,1,...,1": count sizes or indices of 1.
std::string ones(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "1" : ",1";
    return text;
}

// A block of dimensions sizes of 1, then the rest.
ByteVector sizes_of_one(std::size_t dimensions, const ByteVector& rest) {
    ByteVector block;
    for (std::size_t d = 0; d < dimensions; ++d) test::put_word(block, 1);
    test::append(block, rest);
    return block;
}

TEST(VariableLister, ArraysOfMoreThan255DimensionsShowTheFirst255SizesAndNoElement) {
    // No DIM can make more than 255 dimensions. A string array stores its
    // count plus one, so 256 stored is 255 dimensions. Sizes past the area
    // read as 0.
    const RealBytes one = mtx_real(1);
    const ByteVector numeric_element(one.begin(), one.end());
    const ByteVector string_element{0x03, 0x00, 'A', 'B', 'C'};  // length 3, one element
    const ByteVector ten_sizes = sizes_of_one(10, {});
    std::string sizes_of_65535 = ones(10);
    for (int i = 10; i < 255; ++i) sizes_of_65535 += ",0";
    struct Case {
        std::uint8_t kind_byte;
        std::uint16_t stored;
        ByteVector block;
        std::string listing;
    };
    const Case cases[] = {
        {0xE1, 255, sizes_of_one(255, numeric_element),
         "0xC000 DIM A(" + ones(255) + ") (0x00 0x20 0x00 0xFF 0x00)\n"
         "          LET A(" + ones(255) + ")= 1.000000000\n"},
        {0xE1, 256, sizes_of_one(256, numeric_element),
         "0xC000 DIM A(" + ones(255) + ",...) (0x00 0x20 0x00 0x00 0x01)\n"
         "          Elements not listed: 256 dimensions (a DIM makes at most 255)\n"},
        {0xA1, 256, sizes_of_one(255, string_element),
         "0xC000 DIM A$(" + ones(255) + ",3) (0x00 0x20 0x00 0x00 0x01)\n"
         "          LET A$(" + ones(255) + ")=\"ABC\"\n"},
        {0xA1, 257, sizes_of_one(256, string_element),
         "0xC000 DIM A$(" + ones(255) + ",...,3) (0x00 0x20 0x00 0x01 0x01)\n"
         "          Elements not listed: 256 dimensions (a DIM makes at most 255)\n"},
        {0xE1, 65535, ten_sizes,
         "0xC000 DIM A(" + sizes_of_65535 + ",...) (0x00 0x20 0x00 0xFF 0xFF)\n"
         "          Elements not listed: 65535 dimensions (a DIM makes at most 255)\n"},
    };
    for (const Case& c : cases) {
        RealBytes record{0, 0, 0, static_cast<std::uint8_t>(c.stored), static_cast<std::uint8_t>(c.stored >> 8)};
        VariablesRun run = list_area(VariableArea().raw(c.kind_byte, {}, record, c.block));
        EXPECT_EQ(run.listing, c.listing) << "kind byte " << int{c.kind_byte} << ", stored " << c.stored;
    }
}

TEST(VariableLister, RecordsSharingABlockListItsElementsOnceAndAddOneLineEach) {
    // Every record after the first that points at the block prints its DIM
    // line and one line naming the array whose listing holds the elements.
    struct Array {
        const char* name;
        std::uint8_t sharing_kind_byte;  // of the records that share its block
        std::string head;                // of the DIM line, after the name
        std::string elements;            // its element lines
    };
    VariableArea numeric, string;
    numeric.numeric_array("A", {3}, {mtx_real(1), {}, mtx_real(-2)});
    string.string_array("S", {2}, 2, {"HI", "YO"});
    const std::pair<VariableArea, Array> arrays[] = {
        {numeric,
         {"A", 0xE2, "(3) (0x00 0x20 0x00 0x01 0x00)\n",
          "          LET A(1)= 1.000000000\n          LET A(3)=-2.000000000\n"}},
        {string,
         {"S$", 0xA2, "$(2,2) (0x00 0x20 0x00 0x02 0x00)\n",
          "          LET S$(1)=\"HI\"\n          LET S$(2)=\"YO\"\n"}},
    };
    for (const auto& [first_array, array] : arrays) {
        for (int records : {2, 3, 60}) {
            VariableArea area = first_array;
            // The others are named B00, B01, ...: three name bytes each.
            std::string expected = "0xC000 DIM " + std::string(1, array.name[0]) + array.head + array.elements;
            for (int k = 0; k + 1 < records; ++k) {
                const char rest[2] = {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
                area.sharing(array.sharing_kind_byte, {static_cast<std::uint8_t>(rest[0]), static_cast<std::uint8_t>(rest[1])}, 0);
                char address[16];
                std::snprintf(address, sizeof address, "0x%04X", static_cast<unsigned>(0xC001 + 3 * k));
                expected += std::string(address) + " DIM B" + std::string(rest, 2) + array.head +
                            "          Elements as listed for " + array.name + "\n";
            }
            EXPECT_EQ(list_area(area).listing, expected) << array.name << ", " << records << " records";
        }
    }
}

TEST(VariableLister, ElementsThatShareBytesWithListedOnesAreNotListedAgain) {
    // A(3) has its elements at area offsets 2 to 16. Records of the test's
    // own point at its first element (the same elements, as a numeric array
    // of no dimensions), into the middle of it, and at it as a string array
    // (stored 1: no dimensions, the length word 3 read from A's sizes).
    VariableArea area;
    area.numeric_array("A", {3}, {mtx_real(1), mtx_real(2), mtx_real(3)})
        .raw(0xE2, {}, {0x02, 0x20, 0x00, 0x00, 0x00})   // B(), at A(1)
        .raw(0xE3, {}, {0x04, 0x20, 0x00, 0x00, 0x00})   // C(), two bytes into A(1)
        .raw(0xA4, {}, {0x00, 0x20, 0x00, 0x01, 0x00})   // D$(3), over A's elements
        .numeric_array("E", {1}, {mtx_real(4)});         // a block of its own
    EXPECT_EQ(list_area(area).listing,
              "0xC000 DIM A(3) (0x00 0x20 0x00 0x01 0x00)\n"
              "          LET A(1)= 1.000000000\n"
              "          LET A(2)= 2.000000000\n"
              "          LET A(3)= 3.000000000\n"
              "0xC001 DIM B() (0x02 0x20 0x00 0x00 0x00)\n"
              "          Elements as listed for A\n"
              "0xC002 DIM C() (0x04 0x20 0x00 0x00 0x00)\n"
              "          Elements not listed: they overlap those of A\n"
              "0xC003 DIM D$(3) (0x00 0x20 0x00 0x01 0x00)\n"
              "          Elements not listed: they overlap those of A\n"
              "0xC004 DIM E(1) (0x11 0x20 0x00 0x01 0x00)\n"
              "          LET E(1)= 4.000000000\n");
}

TEST(VariableLister, ManyDimensionsOfSizeOnePrintEveryIndex) {
    std::vector<std::uint16_t> sizes(40, 1);
    sizes[25] = 2;
    VariablesRun run = list_area(VariableArea().numeric_array("A", sizes, {mtx_real(1), mtx_real(2)}));
    std::string first, second;
    for (int d = 0; d < 40; ++d) {
        first += d == 0 ? "1" : ",1";
        second += d == 0 ? "1" : (d == 25 ? ",2" : ",1");
    }
    std::size_t line = run.listing.find('\n') + 1;
    EXPECT_EQ(run.listing.substr(line),
              "          LET A(" + first + ")= 1.000000000\n          LET A(" + second + ")= 2.000000000\n");
}

TEST(VariableLister, NameOfMoreThan255BytesKeepsTheFirst255) {
    VariableArea area;
    std::string long_name = "A" + std::string(255, 'N') + std::string(45, 'M');
    area.number(long_name, mtx_real(1)).number("B", mtx_real(2));
    VariablesRun run = list_area(area);
    EXPECT_EQ(run.listing,
              "0xC000 LET A" + std::string(255, 'N') + "= 1.000000000 (0x00 0x00 0x00 0x00 0x81)\n"
              "0xC12D LET B= 2.000000000 (0x00 0x00 0x00 0x00 0x82)\n");
}

TEST(VariableLister, AreaSizesWrapAndTheDumpsAdvanceTheCursor) {
    // The array area's size comes from the cursor's address within its 16 KB
    // page; the dumps print with -A and -V, labelled from their regions.
    Options with;
    with.array_debug = true;
    with.variables_debug = true;
    ByteVector arrays{0x11, 0x22};
    ByteVector variables{0xC1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81};
    Pointers at{0x6000, 0xC000, 0xC002, 0xC007, 0x2002, 0x6000};
    VariablesRun run = list_raw(arrays, variables, at, with);
    EXPECT_EQ(run.text.substr(0, 40), "Array Variables Dump:\n\t\n0x6000 11 22    ");
    EXPECT_NE(run.text.find("Basic Variables Dump:\n\t\n0xC000 C1 00 00 00 00 00 81 "), std::string::npos);
    EXPECT_EQ(run.listing, "0xC000 LET A= 1.000000000 (0x00 0x00 0x00 0x00 0x81)\n");
    EXPECT_EQ(run.position, 9u);
}

}  // namespace
}  // namespace brivel

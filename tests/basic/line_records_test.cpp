// The records of a program area held in memory, and where an ASSEM block's
// code starts: the walk takes only records with room for their line number
// that end inside the area.
#include "basic/line_records.h"

#include <gtest/gtest.h>

#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"

namespace brivel {
namespace {

using namespace test::token;
using test::basic_line;
using test::basic_record;
using test::ByteVector;

TEST(LineRecords, RecordsFromTheFirstLineUpToOneThatDoesNotFit) {
    const ByteVector program = test::basic_program({
        basic_line(10, {CLS}),
        basic_line(20, {PRINT, "\"HI\""}),
        basic_record(0x0040, {30, 0, STOP, 0xFF}),  // reaches past the area
    });
    const std::vector<LineRecord> lines = program_area_lines(program, 0x4000, 0x4000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].address, 0x4000);
    EXPECT_EQ(lines[0].number, 10);
    EXPECT_EQ(lines[0].body_address(), 0x4004);
    EXPECT_EQ(ByteVector(lines[0].body.begin(), lines[0].body.end()), (ByteVector{CLS, 0xFF}));
    EXPECT_EQ(lines[1].index, 6u);
    EXPECT_EQ(lines[1].address, 0x4006);
    EXPECT_EQ(lines[1].length, 10);
    EXPECT_EQ(lines[1].number, 20);

    // From the second line; from outside the bytes, none.
    EXPECT_EQ(program_area_lines(program, 0x4000, 0x4006).size(), 1u);
    EXPECT_TRUE(program_area_lines(program, 0x4000, 0x3FFF).empty());
    EXPECT_TRUE(program_area_lines(program, 0x4000, 0x4100).empty());

    for (std::uint16_t length : {0, 1, 2, 3}) {
        const ByteVector short_first = basic_record(length, {10, 0, 0xFF, 0xFF});
        EXPECT_TRUE(program_area_lines(short_first, 0x4000, 0x4000).empty()) << length;
    }
}

TEST(LineRecords, AnAreaThatReachesTheTopOfMemoryEndsAt0xFFFF) {
    // A record ending exactly at 0xFFFF fits; one ending at 0x10000 does not.
    const ByteVector line = basic_line(10, {CLS});  // 6 bytes
    EXPECT_EQ(program_area_lines(line, 0xFFF9, 0xFFF9).size(), 1u);
    EXPECT_TRUE(program_area_lines(line, 0xFFFA, 0xFFFA).empty());
}

TEST(LineRecords, AssemBlockTokenAndTheAddressOfItsCode) {
    const ByteVector body = {PRINT, 0xC2, 0x02, 0x00, 0x3E, 0x01};
    EXPECT_EQ(assem_token_in(body), 1u);
    EXPECT_EQ(assem_token_in(ByteVector{PRINT, 0xFF}), std::nullopt);
    const Bytes after = Bytes(body).subspan(2);
    EXPECT_EQ(assem_code_address(after, 0x4006), 0x4008);
    EXPECT_EQ(assem_code_address(after.first(1), 0x4006), std::nullopt) << "no room for the size word";
    EXPECT_EQ(assem_code_address(ByteVector{0x00, 0x00, 0xC9}, 0x4006), std::nullopt) << "no code";
}

}  // namespace
}  // namespace brivel

// The walk through a region: the index, the address and the count left move
// together, the address wraps at the top of memory, the index as a 16-bit
// count, and bytes the region does not hold read as zero.
#include "common/region.h"

#include <gtest/gtest.h>

#include <vector>

namespace brivel {
namespace {

// From just below the top of memory, so that the address wraps on the way.
TEST(Region, ReadsAndSkipsMoveIndexAddressAndCountLeftTogether) {
    const std::vector<std::uint8_t> bytes{0x11, 0x34, 0x12, 0x99, 0x00, 0x7F};
    Region walk(bytes, 0xFFFD);
    EXPECT_EQ(walk.left(), 6);
    EXPECT_EQ(walk.read_byte(), 0x11);
    EXPECT_EQ(walk.peek(), 0x34);
    EXPECT_EQ(walk.peek(2), 0x99);
    EXPECT_EQ(walk.read_word(), 0x1234);  // low byte first, across 0xFFFF
    EXPECT_EQ(walk.address(), 0x0000);
    walk.skip(2);
    EXPECT_EQ(walk.index(), 5);
    EXPECT_EQ(walk.address(), 0x0002);
    EXPECT_EQ(walk.left(), 1);
    EXPECT_EQ(walk.read_byte(), 0x7F);
    EXPECT_EQ(walk.left(), 0);
}

// Past the end every read gives zero and the walk still moves: the count
// left goes negative.
TEST(Region, ReadsPastTheEndGiveZero) {
    const std::vector<std::uint8_t> bytes{0xAA, 0xBB};
    Region walk(bytes, 0x8000, 1);
    EXPECT_EQ(walk.read_word(), 0x00BB);
    EXPECT_EQ(walk.read_byte(), 0);
    EXPECT_EQ(walk.peek(1000), 0);
    EXPECT_EQ(walk.index(), 4);
    EXPECT_EQ(walk.address(), 0x8003);
    EXPECT_EQ(walk.left(), -2);

    Region empty;
    EXPECT_EQ(empty.read_word(), 0);
    EXPECT_EQ(empty.left(), -2);
}

// The index is a 16-bit count: past 0xFFFF it starts again at 0 and reads
// the buffer's first bytes, while a word at 0xFFFF takes its high byte from
// past the buffer, not from index 0.
TEST(Region, IndexWrapsAsASixteenBitCount) {
    const std::vector<std::uint8_t> bytes{0x41, 0x42, 0x43};
    Region walk(bytes, 0x1000, 0xFFFF);
    EXPECT_EQ(walk.read_byte(), 0);
    EXPECT_EQ(walk.index(), 0);
    EXPECT_EQ(walk.read_byte(), 0x41);
    EXPECT_EQ(walk.address(), 0x1002);

    Region word(bytes, 0x1000, 0xFFFF);
    EXPECT_EQ(word.read_word(), 0);
    EXPECT_EQ(word.index(), 1);
    EXPECT_EQ(word.address(), 0x1002);

    Region skipped(bytes, 0x1000, 0xFFF0);
    skipped.skip(0x12);
    EXPECT_EQ(skipped.index(), 2);
    EXPECT_EQ(skipped.address(), 0x1012);
    EXPECT_EQ(skipped.read_byte(), 0x43);
}

}  // namespace
}  // namespace brivel

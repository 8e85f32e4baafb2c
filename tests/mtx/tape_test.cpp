// The tape: each block takes the next bytes, and one that asks for more
// than is left takes what is left.
#include "mtx/tape.h"

#include <gtest/gtest.h>

#include <vector>

namespace brivel {
namespace {

TEST(Tape, BlocksTakeTheNextBytesAndNoneBeyondTheEnd) {
    const std::vector<std::uint8_t> bytes{10, 11, 12, 13, 14};
    Tape tape(bytes, 500);
    Bytes first = tape.take(3);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], 10);
    EXPECT_EQ(tape.position(), 503u);
    Bytes second = tape.take(0xFFFF);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1], 14);
    EXPECT_TRUE(tape.used_up());
    EXPECT_TRUE(tape.take(1).empty());
    EXPECT_EQ(tape.position(), 505u);
}

TEST(Tape, NoBytesIsUsedUpFromTheStart) {
    Tape tape;
    EXPECT_TRUE(tape.used_up());
    EXPECT_TRUE(tape.take(4).empty());
}

}  // namespace
}  // namespace brivel

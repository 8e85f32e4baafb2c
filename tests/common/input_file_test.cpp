// Reads of the input: regions as far as the file goes, bytes looked at
// ahead or given back and read again in order, and reads that fail.
#include "common/input_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <vector>

#include "common/output.h"

namespace brivel {
namespace {

std::vector<std::uint8_t> counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

TEST(InputFile, RegionHoldsOnlyTheBytesTheFileHas) {
    const std::vector<std::uint8_t> bytes = counting(10);
    InputFile file = input_from_memory(bytes);
    std::vector<std::uint8_t> region;
    read_region(file, 6, region, "test");
    EXPECT_EQ(region, std::vector<std::uint8_t>({0, 1, 2, 3, 4, 5}));
    read_region(file, 6, region, "test");
    EXPECT_EQ(region, std::vector<std::uint8_t>({6, 7, 8, 9}));
    EXPECT_EQ(file.position, 10u);
    EXPECT_FALSE(file.ended_in_region);  // the stage says so, when it has listed them
    OutputCapture capture;
    report_file_end(file, 2);
    EXPECT_EQ(capture.text(), "The file ends 2 bytes before the end of this region.\n");
    EXPECT_TRUE(file.ended_in_region);
}

TEST(InputFile, BytesLookedAtAheadOrGivenBackAreReadAgainInOrder) {
    const std::vector<std::uint8_t> bytes = counting(300);
    InputFile file = input_from_memory(bytes);
    EXPECT_EQ(read_byte(file), 0);
    auto ahead = peek_bytes(file, 4);
    ASSERT_EQ(ahead.size(), 4u);
    EXPECT_EQ(ahead[0], 1);
    EXPECT_EQ(ahead[3], 4);
    EXPECT_EQ(file.position, 1u);  // nothing consumed
    ahead = peek_bytes(file, 200);  // further ahead than before
    ASSERT_EQ(ahead.size(), 200u);
    EXPECT_EQ(ahead[199], 200);
    EXPECT_EQ(read_byte(file), 1);
    EXPECT_EQ(read_byte(file), 2);
    unread_bytes(file, std::array<std::uint8_t, 2>{0xAA, 0xBB});
    std::array<std::uint8_t, 5> five{};
    EXPECT_EQ(read_bytes(file, five), 5u);
    EXPECT_EQ(five, (std::array<std::uint8_t, 5>{0xAA, 0xBB, 3, 4, 5}));
    // Past what was looked at, the reads go on from the file.
    std::vector<std::uint8_t> rest(400);
    EXPECT_EQ(read_bytes(file, rest), 294u);
    EXPECT_EQ(rest[0], 6);
    EXPECT_EQ(rest[293], 43);  // byte 299
    EXPECT_EQ(file.position, 300u);
    EXPECT_EQ(peek_bytes(file, 10).size(), 0u);
    EXPECT_EQ(read_byte(file), -1);
}

TEST(InputFile, ReadThatReachesAFailingOffsetThrows) {
    const std::vector<std::uint8_t> bytes = counting(100);
    InputFile file = input_failing_at(bytes, 50, EIO);
    std::array<std::uint8_t, 50> half{};
    EXPECT_EQ(read_bytes(file, half), 50u);
    EXPECT_THROW(read_byte(file), ReadFailed);
    InputFile again = input_failing_at(bytes, 50, EIO);
    std::vector<std::uint8_t> region;
    try {
        read_region(again, 60, region, "test");
        ADD_FAILURE() << "no read error";
    } catch (const ReadFailed& failed) {
        EXPECT_EQ(failed.error, EIO);
    }
    InputFile ahead = input_failing_at(bytes, 50, EIO);
    EXPECT_THROW(peek_bytes(ahead, 51), ReadFailed);
}

}  // namespace
}  // namespace brivel

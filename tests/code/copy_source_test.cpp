// Where a copy's bytes came from: the first place among the file's bytes in
// memory that holds them, or none.
#include "code/copy_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace brivel {
namespace {

using Found = std::vector<std::optional<std::uint16_t>>;

TEST(CopySource, FirstPlaceThatHoldsTheBytesInEachPiece) {
    const std::vector<std::uint8_t> code{0x3E, 0x01, 0xC9, 0x00, 0x3E, 0x01, 0xC9, 0x21, 0x00};
    const std::vector<std::uint8_t> later{0x18, 0xFE, 0x21};
    const HeldBytes held[] = {{0x8000, code}, {0x4000, later}};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stretch;
        std::optional<std::uint16_t> source;
    };
    const Case cases[] = {
        {"twice in the code: the first", {0x3E, 0x01, 0xC9}, 0x8000},
        {"at the end of a piece", {0xC9, 0x21, 0x00}, 0x8006},
        {"in the second piece", {0x18, 0xFE}, 0x4000},
        {"the whole of a piece", {0x18, 0xFE, 0x21}, 0x4000},
        {"not across two pieces", {0x21, 0x00, 0x18}, std::nullopt},
        {"longer than any piece", std::vector<std::uint8_t>(10, 0x00), std::nullopt},
        {"nowhere", {0x3E, 0x02}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Bytes stretch[] = {c.stretch};
        EXPECT_EQ(find_copy_sources(held, stretch), Found{c.source}) << c.what;
    }
}

TEST(CopySource, StretchesOfOneLengthAndOfSeveralInOneCall) {
    const std::vector<std::uint8_t> code{1, 2, 3, 4, 5, 6, 1, 2, 3};
    const HeldBytes held[] = {{0x9000, code}};
    const std::vector<std::uint8_t> a{4, 5}, b{2, 3}, c{2, 3}, d{9, 9}, e{5, 6, 1, 2};
    const Bytes stretches[] = {a, b, c, d, e};
    EXPECT_EQ(find_copy_sources(held, stretches), (Found{0x9003, 0x9001, 0x9001, std::nullopt, 0x9004}));
}

TEST(CopySource, LongCopyOfRepeatedBytesInLongerRepeats) {
    // A run of 0x00 with one 0x01 at its end: the rolling hash finds it
    // where the file has it, after thousands of places that nearly match.
    std::vector<std::uint8_t> code(20000, 0x00);
    code[15000] = 0x01;
    std::vector<std::uint8_t> stretch(4000, 0x00);
    stretch.back() = 0x01;
    const HeldBytes held[] = {{0x0000, code}};
    const Bytes stretches[] = {stretch};
    EXPECT_EQ(find_copy_sources(held, stretches), Found{15000 - 3999});
}

}  // namespace
}  // namespace brivel

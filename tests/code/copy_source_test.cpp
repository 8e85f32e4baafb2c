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

TEST(CopySource, APlaceAtTheStretchsOwnAddressOnlyWhenTheFileHoldsItNowhereElse) {
    // The same bytes loaded twice, at 0x9000 and at 0xA000; code that ran at
    // 0x9000 after the program had put them back there came from 0xA000.
    // Two stretches of the same bytes, one at each place, each come from
    // the other; bytes the file holds only where they stand come from there.
    const std::vector<std::uint8_t> code{0x3E, 0x01, 0xC9};
    const std::vector<std::uint8_t> alone{0x18, 0xFE};
    const HeldBytes held[] = {{0x9000, code}, {0xA000, code}, {0xB000, alone}};
    const Bytes stretches[] = {code, code, alone, code};
    const std::uint16_t at[] = {0x9000, 0xA000, 0xB000, 0xC000};
    EXPECT_EQ(find_copy_sources(held, stretches, at), (Found{0xA000, 0x9000, 0xB000, 0x9000}));
}

TEST(CopySource, StretchesOfManyLengthsFoundInOnePass) {
    // Runs of zeros in the first piece: each run of zeros is at the first
    // run as long, among stretches that end others and nest in them. Every
    // byte once in the second: a stretch of any length is where it starts.
    std::vector<std::uint8_t> distinct(256);
    for (std::size_t k = 0; k < distinct.size(); ++k) distinct[k] = static_cast<std::uint8_t>(k * 167 + 13);
    const std::vector<std::uint8_t> zeros{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    const HeldBytes held[] = {{0x5000, zeros}, {0x2000, distinct}};
    std::vector<std::vector<std::uint8_t>> wanted;
    Found expected;
    for (std::size_t length = 1; length <= 200; ++length) {
        const std::size_t start = (length * 31) % (257 - length);
        wanted.emplace_back(distinct.begin() + static_cast<std::ptrdiff_t>(start),
                            distinct.begin() + static_cast<std::ptrdiff_t>(start + length));
        expected.push_back(static_cast<std::uint16_t>(0x2000 + start));
    }
    const std::pair<std::vector<std::uint8_t>, std::optional<std::uint16_t>> runs[] = {
        {{0}, 0x5000},          {{0, 0, 0}, 0x5000},       {{0, 0, 0, 0}, 0x5004},   {std::vector<std::uint8_t>(7, 0), 0x5004},
        {std::vector<std::uint8_t>(8, 0), std::nullopt},  {{0, 1, 0}, 0x5002},      {{0, 1}, 0x5002},
        {{1, 0, 0, 1}, std::nullopt},                     {{0, 0, 0, 1, 0, 0}, 0x5000}, {{0, 0, 1, 0, 0}, 0x5001},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 0x5004},
    };
    for (const auto& [bytes, source] : runs) {
        wanted.push_back(bytes);
        expected.push_back(source);
    }
    wanted.emplace_back();  // an empty stretch has no source
    expected.push_back(std::nullopt);
    const std::vector<Bytes> stretches(wanted.begin(), wanted.end());
    EXPECT_EQ(find_copy_sources(held, stretches), expected);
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

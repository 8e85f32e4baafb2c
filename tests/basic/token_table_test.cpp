// The keyword texts: their spacing is the whole spacing of a listed line.
#include "basic/token_table.h"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(TokenTable, HoldsOneTextForEachTokenFrom80ToFD) {
    EXPECT_EQ(token_table.size(), 126u);
    for (std::string_view text : token_table) EXPECT_FALSE(text.empty());
}

TEST(TokenTable, FirstAndLastEntriesAreRemAndTime) {
    EXPECT_EQ(token_text(0x80), "REM ");
    EXPECT_EQ(token_text(0xFD), " TIME$ ");
}

TEST(TokenTable, SharedTextsAreTheSameForEveryHolder) {
    EXPECT_EQ(token_text(0xE2), " INT ");
    EXPECT_EQ(token_text(0xE3), " INT ");
    EXPECT_EQ(token_text(0xE4), " LN ");
    EXPECT_EQ(token_text(0xEC), " LN ");
    EXPECT_EQ(token_text(0xF0), " LN ");
    EXPECT_EQ(token_text(0xF2), " PI ");
    EXPECT_EQ(token_text(0xF4), " PI ");
}

// One token from each stretch of the table, so that a row slipped by one
// place shows up.
TEST(TokenTable, EachStretchKeepsItsOwnSpacing) {
    EXPECT_EQ(token_text(0x90), "PRINT ");
    EXPECT_EQ(token_text(0xAF), "RETURN ");
    EXPECT_EQ(token_text(0xC2), "CODE ");
    EXPECT_EQ(token_text(0xC6), "STEP ");
    EXPECT_EQ(token_text(0xC7), " THEN ");
    EXPECT_EQ(token_text(0xC8), "TO ");
    EXPECT_EQ(token_text(0xCE), "N ");
    EXPECT_EQ(token_text(0xCF), "+");
    EXPECT_EQ(token_text(0xD9), "<>");
    EXPECT_EQ(token_text(0xDA), " AND ");
    EXPECT_EQ(token_text(0xDC), " NOT ");
    EXPECT_EQ(token_text(0xDD), " ABS ");
    EXPECT_EQ(token_text(0xF7), " INKEY$ ");
    EXPECT_EQ(token_text(0xF8), " LEFT$ ");
}

TEST(TokenTable, BytesOutsideTheTableHaveNoText) {
    EXPECT_EQ(token_text(0x7F), "");
    EXPECT_EQ(token_text(0xFE), "");
    EXPECT_EQ(token_text(0xFF), "");
}

}  // namespace
}  // namespace brivel

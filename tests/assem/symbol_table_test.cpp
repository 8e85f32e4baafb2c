// The records of an ASSEM symbol table: which bytes are record kinds, and
// the value text of a data item. (What the queries make of the records is
// tested through the index, symbol_index_test.cpp.)
#include "assem/symbol_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::ByteVector;

TEST(SymbolKind, SevenBytesNameAKindEveryOtherIsUnknown) {
    const std::pair<int, SymbolKind> named[] = {
        {0x00, SymbolKind::Number}, {0x02, SymbolKind::Label},   {0x03, SymbolKind::DB}, {0x04, SymbolKind::DW},
        {0x05, SymbolKind::DS},     {0x08, SymbolKind::Comment}, {0xFF, SymbolKind::End},
    };
    for (int byte = 0; byte < 256; ++byte) {
        SymbolKind expected = SymbolKind::Unknown;
        for (const auto& [kind_byte, kind] : named) {
            if (kind_byte == byte) expected = kind;
        }
        EXPECT_EQ(symbol_kind(static_cast<std::uint8_t>(byte)), expected) << byte;
    }
}

TEST(FormatDbString, CommasFollowBit7BytesOnly) {
    struct Case {
        ByteVector bytes;
        std::string text;
    };
    const Case cases[] = {
        {{0x00}, ""},
        {{0x03, 0x31, 0xB0, 0xB2}, "10,2"},
        {{0x05, 0x22, 0x48, 0x49, 0xA2, 0x8D}, "\"HI\",."},
        {{0x02, 0x41, 0xFF}, "A."},
        {{0x03, 0x7F, 0x01, 0xA0}, ".. "},
    };
    for (const Case& c : cases) {
        std::uint16_t position = 0;
        std::string out;
        format_db_string(c.bytes, position, out);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(position, c.bytes.size());
    }
}

TEST(FormatDbString, LongestValueKeepsAll509Characters) {
    ByteVector bytes{0xFF};
    bytes.insert(bytes.end(), 255, 0xC1);
    std::uint16_t position = 0;
    std::string out = "DB ";
    format_db_string(bytes, position, out);
    EXPECT_EQ(out.size(), 3u + 509u);
}

}  // namespace
}  // namespace brivel

// Lookups, the label listing, value texts and the decoded dump of an ASSEM
// symbol table, including tables that a damaged line cuts short.
#include "assem/symbol_table.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/output.h"
#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;

struct Answer {
    std::string text;
    int result;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Answer& a) { return os << '"' << a.text << "\" " << a.result; }

Answer lookup(LookupMode mode, const ByteVector& table, std::uint16_t key) {
    std::string out = "stale";
    int result = lookup_symbol(mode, out, table, static_cast<std::uint16_t>(table.size()), key);
    return {out, result};
}

std::string listing(const ByteVector& table, std::uint16_t base) {
    OutputCapture capture;
    std::string out;
    lookup_symbol(LookupMode::Listing, out, table, static_cast<std::uint16_t>(table.size()), base);
    EXPECT_EQ(out, "");
    return capture.text();
}

std::string dump(const ByteVector& table, std::uint16_t base, int expected_result = 0) {
    OutputCapture capture;
    EXPECT_EQ(dump_symbol_table(table, static_cast<std::uint16_t>(table.size()), base), expected_result);
    return capture.text();
}

TEST(LookupSymbol, EmptyTableAnswersNothingInEveryMode) {
    for (char mode : {'c', 'l', 'd', '*', '^', '~', '@'}) {
        EXPECT_EQ(lookup(static_cast<LookupMode>(mode), {}, 0), (Answer{"", 0})) << mode;
    }
    EXPECT_EQ(listing({}, 0x8000), "");
}

TEST(LookupSymbol, EachModeFindsItsOwnRecords) {
    ByteVector table = AssemBlock()
                           .number("TEN", {0x0011}, {0x0012}, {0x0013})
                           .label(0x0004, "LOOP", {0x0021}, {0x0022}, {0x0023})
                           .db(0x0008, 3, {"1", "2"})
                           .comment(0x0004, "count down")
                           .end()
                           .table();
    EXPECT_EQ(lookup(LookupMode::Label, table, 0x0004), (Answer{"LOOP:", 0}));
    EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0004), (Answer{" ;count down", 0}));
    EXPECT_EQ(lookup(LookupMode::Data, table, 0x0008), (Answer{"DB 1,2", 3}));
    EXPECT_EQ(lookup(LookupMode::Byte, table, 0x0011), (Answer{"TEN", 0}));
    EXPECT_EQ(lookup(LookupMode::Displacement, table, 0x0021), (Answer{"LOOP", 0}));
    EXPECT_EQ(lookup(LookupMode::Word, table, 0x0012), (Answer{"TEN", 0}));
    EXPECT_EQ(lookup(LookupMode::Word, table, 0x0022), (Answer{"LOOP", 0}));
    EXPECT_EQ(lookup(LookupMode::Relative, table, 0x0013), (Answer{"TEN", 0}));
    EXPECT_EQ(lookup(LookupMode::Relative, table, 0x0023), (Answer{"LOOP", 0}));
    // A list is searched only by its own modes.
    EXPECT_EQ(lookup(LookupMode::Byte, table, 0x0012), (Answer{"", 0}));
    EXPECT_EQ(lookup(LookupMode::Word, table, 0x0011), (Answer{"", 0}));
    EXPECT_EQ(lookup(LookupMode::Label, table, 0x0008), (Answer{"", 0}));
    EXPECT_EQ(lookup(LookupMode::Data, table, 0x0004), (Answer{"", 0}));
}

TEST(LookupSymbol, RelativeModeSearchesNumberPtrs1ButNotLabelPtrs1) {
    ByteVector label_only = AssemBlock().label(0, "L1", {0x0005}).end().table();
    EXPECT_EQ(lookup(LookupMode::Relative, label_only, 0x0005), (Answer{"", 0}));
    ByteVector number_only = AssemBlock().number("N1", {0x0005}).end().table();
    EXPECT_EQ(lookup(LookupMode::Relative, number_only, 0x0005), (Answer{"N1", 0}));
}

TEST(LookupSymbol, LastMatchInTableOrderWins) {
    ByteVector table = AssemBlock()
                           .label(0x0010, "FIRST")
                           .number("NUM", {0x0030})
                           .label(0x0010, "SECOND", {0x0030})
                           .db(0x0020, 4, {"A"})
                           .dw(0x0020, 2, {"B"})
                           .comment(0x0010, "one")
                           .comment(0x0010, "two")
                           .end()
                           .table();
    EXPECT_EQ(lookup(LookupMode::Label, table, 0x0010), (Answer{"SECOND:", 0}));
    EXPECT_EQ(lookup(LookupMode::Byte, table, 0x0030), (Answer{"SECOND", 0}));
    EXPECT_EQ(lookup(LookupMode::Data, table, 0x0020), (Answer{"DW B", 2}));
    EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0010), (Answer{" ;two", 0}));
}

TEST(LookupSymbol, RecordsAfterEndAndBytesThatAreNoRecordAreWalked) {
    ByteVector table = AssemBlock().end().raw({0x01, 0x07, 0xFE}).label(0x0002, "LATE").table();
    EXPECT_EQ(lookup(LookupMode::Label, table, 0x0002), (Answer{"LATE:", 0}));
}

TEST(LookupSymbol, DataTexts) {
    ByteVector table = AssemBlock()
                           .data(0x03, 0x0000, 0, {0x31, 0xB0, 0xB2})
                           .data(0x05, 0x0001, 9, {0x22, 0x48, 0x49, 0xA2, 0x8D})
                           .data(0x04, 0x0002, 2, {})
                           .end()
                           .table();
    // Size 0: the text is there, the size says there is no item.
    EXPECT_EQ(lookup(LookupMode::Data, table, 0x0000), (Answer{"DB 10,2", 0}));
    EXPECT_EQ(lookup(LookupMode::Data, table, 0x0001), (Answer{"DS \"HI\",.", 9}));
    EXPECT_EQ(lookup(LookupMode::Data, table, 0x0002), (Answer{"DW ", 2}));
}

TEST(LookupSymbol, CommentTexts) {
    ByteVector table = AssemBlock()
                           .comment_raw(0x0000, {}, 0)
                           .comment_raw(0x0001, {'X'}, 1)
                           .comment_raw(0x0002, {'A', 0x83, 'B', 0x80, 0x07})
                           .end()
                           .table();
    EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0000).text, " ;");
    EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0001).text, " ;");
    // A run byte expands to spaces, 0x80 adds nothing, a control byte is kept.
    EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0002).text, " ;A   B\x07");
}

TEST(LookupSymbol, CommentLengthRunningPastItsFFTakesTheBytesThatFollow) {
    // The length says 4 text bytes; the record ends at the first FF.
    ByteVector table = AssemBlock().comment_raw(0x0000, {'A'}, 5).label(0x0009, "NEXT").table();
    EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0000).text, " ;A" + std::string(127, ' ') + "\x02\x09");
    EXPECT_EQ(lookup(LookupMode::Label, table, 0x0009).text, "NEXT:");
}

TEST(LookupSymbol, NameBytesAreCopiedWithoutPrintableCheck) {
    ByteVector table = AssemBlock().label(0x0000, std::string("A\x01", 2)).end().table();
    EXPECT_EQ(lookup(LookupMode::Label, table, 0x0000).text, std::string("A\x01:", 3));
}

// Records that the end of the table cuts short: the walk ends there, with
// no byte read past the end and no answer from the cut record.
TEST(LookupSymbol, RecordCutShortByTheEndOfTheTableEndsTheWalk) {
    ByteVector whole = AssemBlock().label(0x0001, "GOOD").table();
    struct Case {
        const char* what;
        ByteVector tail;
    };
    const Case cases[] = {
        {"name without its bit-7 byte", {0x02, 0x01, 0x00, 'B', 'A', 'D'}},
        {"offset cut", {0x02, 0x01}},
        {"ptrs1 count past the end", {0x02, 0x01, 0x00, 0xC2, 0x05, 0x01, 0x00}},
        {"ptrs3 count missing", {0x02, 0x01, 0x00, 0xC2, 0x00, 0x00}},
        {"DB value past the end", {0x03, 0x01, 0x00, 0x02, 0x09, 'A'}},
        {"DB length missing", {0x03, 0x01, 0x00, 0x02}},
        {"comment without its FF", {0x08, 0x01, 0x00, 0x03, 'A', 'B'}},
        {"comment without its length", {0x08, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        ByteVector table = whole;
        test::append(table, c.tail);
        EXPECT_EQ(lookup(LookupMode::Label, table, 0x0001), (Answer{"GOOD:", 0})) << c.what;
        EXPECT_EQ(lookup(LookupMode::Data, table, 0x0001), (Answer{"", 0})) << c.what;
        EXPECT_EQ(lookup(LookupMode::Comment, table, 0x0001), (Answer{"", 0})) << c.what;
        EXPECT_EQ(listing(table, 0), "GOOD          0001  \n") << c.what;
    }
}

TEST(LookupSymbol, StatedLengthBoundsTheWalk) {
    ByteVector table = AssemBlock().label(0x0001, "ONE").label(0x0001, "TWO").table();
    std::string out;
    lookup_symbol(LookupMode::Label, out, table, 9, 0x0001);  // only the first record fits
    EXPECT_EQ(out, "ONE:");
    lookup_symbol(LookupMode::Label, out, table, 8, 0x0001);  // the first is cut
    EXPECT_EQ(out, "");
}

TEST(LabelListing, FourToARowTheLastRowClosed) {
    auto labels = [](int count) {
        AssemBlock block;
        for (int i = 0; i < count; ++i) block.label(static_cast<std::uint16_t>(i), "L" + std::to_string(i));
        return block.end().table();
    };
    auto entry = [](int i) {
        char text[32];
        std::snprintf(text, sizeof text, "L%-11d  %04X  ", i, 0x8000 + i);
        return std::string(text);
    };
    std::string row1 = entry(0) + entry(1) + entry(2) + entry(3) + "\n";
    std::string row2 = entry(4) + entry(5) + entry(6) + entry(7) + "\n";
    EXPECT_EQ(listing(labels(4), 0x8000), row1);
    EXPECT_EQ(listing(labels(5), 0x8000), row1 + entry(4) + "\n");
    EXPECT_EQ(listing(labels(8), 0x8000), row1 + row2);
    EXPECT_EQ(listing(AssemBlock().number("N").end().table(), 0x8000), "");
}

TEST(LabelListing, NameFieldAndUnreducedAddress) {
    EXPECT_EQ(listing(AssemBlock().label(0x0010, "LOOP").table(), 0x8000), "LOOP          8010  \n");
    EXPECT_EQ(listing(AssemBlock().label(0, "TWELVECHARSX").table(), 0), "TWELVECHARSX  0000  \n");
    EXPECT_EQ(listing(AssemBlock().label(0, "THIRTEENCHARS").table(), 0), "THIRTEENCHARS  0000  \n");
    EXPECT_EQ(listing(AssemBlock().label(0x0020, "HIGH").table(), 0xFFF0), "HIGH          10010  \n");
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

TEST(DumpSymbolTable, LabelWithOnePointer) {
    ByteVector table = AssemBlock().label(0x0010, "LOOP", {0x0005}).end().table();
    EXPECT_EQ(dump(table, 0x8000),
              "Label   (02): Offset:      0x0010 (0x8010)\n"
              "              String:      LOOP\n"
              "              1 byte ptrs: 0x01 - 0x0005 (0x8005) \n"
              "              2 byte ptrs: 0x00 - \n"
              "              3 byte ptrs: 0x00 - \n");
}

TEST(DumpSymbolTable, EveryRecordKind) {
    ByteVector table = AssemBlock()
                           .number(std::string("N\x01", 2), {}, {0x0002, 0xFFF0}, {})
                           .db(0x0004, 2, {"1", "2"})
                           .dw(0x0006, 2, {"X"})
                           .ds(0x0008, 10, {})
                           .comment_raw(0x000A, {'A', 0x83, 0x80, 0x01, 0xFE, 'Z'}, 3)
                           .end()
                           .label(0x0000, "AFTEREND")
                           .table();
    EXPECT_EQ(dump(table, 0xFFF0),
              "Number  (00): String:      N.\n"
              "              1 byte ptrs: 0x00 - \n"
              "              2 byte ptrs: 0x02 - 0x0002 (0xfff2) 0xfff0 (0x1ffe0) \n"
              "              3 byte ptrs: 0x00 - \n"
              "DB      (03): Offset:      0x0004. (0xfff4) Size: 0x02. length: 0x02.\n"
              "              String:      1,2\n"
              "DW      (04): Offset:      0x0006. (0xfff6) Size: 0x02. length: 0x01.\n"
              "              String:      X\n"
              "DS      (05): Offset:      0x0008. (0xfff8) Size: 0x0a. length: 0x00.\n"
              "              String:      \n"
              "Comment (08): Offset:      0x000a. (0xfffa)             length: 0x03.\n"
              "              String:      A   .." +
                  std::string(126, ' ') + "Z\n");
}

TEST(DumpSymbolTable, UnknownKindFailsAndFlushes) {
    ByteVector table = AssemBlock().label(0, "A").raw({0x01}).label(1, "B").table();
    OutputCapture capture;
    EXPECT_EQ(dump_symbol_table(table, static_cast<std::uint16_t>(table.size()), 0), -1);
    EXPECT_NE(capture.text().find("3 byte ptrs: 0x00 - \nUnknown symbol type: 1.\n"), std::string::npos);
    EXPECT_EQ(capture.text().find("String:      B"), std::string::npos);
    EXPECT_EQ(capture.flushes(), 1);
}

TEST(DumpSymbolTable, RecordCutShortEndsTheDumpWithANote) {
    ByteVector table = AssemBlock().label(0, "A").raw({0x08, 0x00, 0x00, 0x02, 'X'}).table();
    std::string text = dump(table, 0);
    EXPECT_NE(text.find("Symbol record at 0x0007 cut short by the end of the table.\n"), std::string::npos) << text;
    EXPECT_EQ(dump({}, 0), "");
}

}  // namespace
}  // namespace brivel

// The queries of the listing on a symbol table: what each mode finds, and
// the index's answers against a plain walk of the table (the reference in
// symbol_walk_reference.h) on well-formed and on damaged tables, the label
// listing included.
#include "assem/symbol_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "assem/label_listing.h"
#include "assem/symbol_walk_reference.h"
#include "common/output.h"
#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;
using test::Query;

struct Answer {
    std::string text;
    int result;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Answer& a) { return os << '"' << a.text << "\" " << a.result; }

// The answers of one key, asked through a cursor of its own.
const SymbolIndex::Answers* answers_at(const SymbolIndex& index, std::uint16_t key) {
    SymbolCursor cursor(index);
    return cursor.at(key);
}

// One query as the listing makes it: the answers of the key, then the name
// or the record's text that the mode reads; the result is a data item's
// size in mode Data, else 0.
int query(const SymbolIndex& index, Query mode, std::string& out, std::uint16_t key) {
    out.clear();
    const SymbolIndex::Answers* at = answers_at(index, key);
    if (at == nullptr) return 0;
    switch (mode) {
        case Query::Comment:
            return record_text(index, at->comment, out);
        case Query::Data:
            return record_text(index, at->data, out);
        case Query::Label:
            out = name_text(index, at->label, true);
            return 0;
        case Query::Byte:
        case Query::Displacement:
            out = name_text(index, at->byte, false);
            return 0;
        case Query::Word:
            out = name_text(index, at->word, false);
            return 0;
        case Query::Relative:
            out = name_text(index, at->relative, false);
            return 0;
    }
    return 0;
}

Answer lookup(Query mode, const ByteVector& table, std::uint16_t key,
              std::uint16_t length = 0xFFFF) {
    SymbolIndex index;
    build_symbol_index(table, length, index);
    std::string out = "stale";
    int result = query(index, mode, out, key);
    return {out, result};
}

std::string listing(const ByteVector& table, std::uint16_t base, std::uint16_t length = 0xFFFF) {
    SymbolIndex index;
    build_symbol_index(table, length, index);
    OutputCapture capture;
    list_labels(index, base);
    return capture.text();
}

constexpr Query kModes[] = {Query::Comment, Query::Label,        Query::Data,
                                 Query::Byte,    Query::Displacement, Query::Word,
                                 Query::Relative};

TEST(SymbolLookup, EmptyTableAnswersNothingInEveryMode) {
    for (Query mode : kModes) {
        EXPECT_EQ(lookup(mode, {}, 0), (Answer{"", 0})) << static_cast<int>(mode);
    }
    EXPECT_EQ(listing({}, 0x8000), "");
}

// Every mode on every key the table names: a mode finds its own records
// and lists, and nothing else.
TEST(SymbolLookup, EachModeFindsItsOwnRecords) {
    ByteVector table = AssemBlock()
                           .number("TEN", {0x0011}, {0x0012}, {0x0013})
                           .label(0x0004, "LOOP", {0x0021}, {0x0022}, {0x0023})
                           .db(0x0008, 3, {"1", "2"})
                           .comment(0x0004, "count down")
                           .end()
                           .table();
    constexpr std::size_t kKeys = 8;
    const std::uint16_t keys[kKeys] = {0x0004, 0x0008, 0x0011, 0x0012, 0x0013, 0x0021, 0x0022, 0x0023};
    struct Row {
        Query mode;
        const char* texts[kKeys];
    };
    const Row rows[] = {
        {Query::Comment, {" ;count down", "", "", "", "", "", "", ""}},
        {Query::Label, {"LOOP:", "", "", "", "", "", "", ""}},
        {Query::Data, {"", "DB 1,2", "", "", "", "", "", ""}},
        {Query::Byte, {"", "", "TEN", "", "", "LOOP", "", ""}},
        {Query::Displacement, {"", "", "TEN", "", "", "LOOP", "", ""}},
        {Query::Word, {"", "", "", "TEN", "", "", "LOOP", ""}},
        {Query::Relative, {"", "", "TEN", "", "TEN", "", "", "LOOP"}},
    };
    for (const Row& row : rows) {
        for (std::size_t k = 0; k < kKeys; ++k) {
            const int size = row.mode == Query::Data && keys[k] == 0x0008 ? 3 : 0;
            EXPECT_EQ(lookup(row.mode, table, keys[k]), (Answer{row.texts[k], size}))
                << static_cast<int>(row.mode) << " key " << keys[k];
        }
    }
}

TEST(SymbolLookup, RelativeModeSearchesNumberPtrs1ButNotLabelPtrs1) {
    ByteVector label_only = AssemBlock().label(0, "L1", {0x0005}).end().table();
    EXPECT_EQ(lookup(Query::Relative, label_only, 0x0005), (Answer{"", 0}));
    ByteVector number_only = AssemBlock().number("N1", {0x0005}).end().table();
    EXPECT_EQ(lookup(Query::Relative, number_only, 0x0005), (Answer{"N1", 0}));
}

TEST(SymbolLookup, LastMatchInTableOrderWins) {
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
    EXPECT_EQ(lookup(Query::Label, table, 0x0010), (Answer{"SECOND:", 0}));
    EXPECT_EQ(lookup(Query::Byte, table, 0x0030), (Answer{"SECOND", 0}));
    EXPECT_EQ(lookup(Query::Data, table, 0x0020), (Answer{"DW B", 2}));
    EXPECT_EQ(lookup(Query::Comment, table, 0x0010), (Answer{" ;two", 0}));
    // The listing shows both labels of one offset.
    EXPECT_EQ(listing(table, 0), "FIRST         0010  SECOND        0010  \n");
}

TEST(SymbolLookup, RecordsAfterEndAndBytesThatAreNoRecordAreWalked) {
    ByteVector table = AssemBlock().end().raw({0x01, 0x07, 0xFE}).label(0x0002, "LATE").table();
    EXPECT_EQ(lookup(Query::Label, table, 0x0002), (Answer{"LATE:", 0}));
    EXPECT_EQ(listing(table, 0), "LATE          0002  \n");
}

TEST(SymbolLookup, DataTexts) {
    ByteVector table = AssemBlock()
                           .data(0x03, 0x0000, 0, {0x31, 0xB0, 0xB2})
                           .data(0x05, 0x0001, 9, {0x22, 0x48, 0x49, 0xA2, 0x8D})
                           .data(0x04, 0x0002, 2, {})
                           .end()
                           .table();
    // Size 0: the text is there, the size says there is no item.
    EXPECT_EQ(lookup(Query::Data, table, 0x0000), (Answer{"DB 10,2", 0}));
    EXPECT_EQ(lookup(Query::Data, table, 0x0001), (Answer{"DS \"HI\",.", 9}));
    EXPECT_EQ(lookup(Query::Data, table, 0x0002), (Answer{"DW ", 2}));
}

TEST(SymbolLookup, CommentTexts) {
    ByteVector table = AssemBlock()
                           .comment_raw(0x0000, {}, 0)
                           .comment_raw(0x0001, {'X'}, 1)
                           .comment_raw(0x0002, {'A', 0x83, 'B', 0x80, 0x07})
                           .end()
                           .table();
    EXPECT_EQ(lookup(Query::Comment, table, 0x0000).text, " ;");
    EXPECT_EQ(lookup(Query::Comment, table, 0x0001).text, " ;");
    // A run byte expands to spaces, 0x80 adds nothing, a control byte is kept.
    EXPECT_EQ(lookup(Query::Comment, table, 0x0002).text, " ;A   B\x07");
}

TEST(SymbolLookup, CommentLengthRunningPastItsFFTakesTheBytesThatFollow) {
    // The length says 4 text bytes; the record ends at the first FF.
    ByteVector table = AssemBlock().comment_raw(0x0000, {'A'}, 5).label(0x0009, "NEXT").table();
    EXPECT_EQ(lookup(Query::Comment, table, 0x0000).text, " ;A" + std::string(127, ' ') + "\x02\x09");
    EXPECT_EQ(lookup(Query::Label, table, 0x0009).text, "NEXT:");
}

TEST(SymbolLookup, NameBytesAreCopiedWithoutPrintableCheck) {
    ByteVector table = AssemBlock().label(0x0000, std::string("A\x01", 2)).end().table();
    EXPECT_EQ(lookup(Query::Label, table, 0x0000).text, std::string("A\x01:", 3));
}

// Records that the end of the table cuts short: the walk ends there, with
// no byte read past the end and no answer from the cut record.
TEST(SymbolLookup, RecordCutShortByTheEndOfTheTableEndsTheWalk) {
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
        EXPECT_EQ(lookup(Query::Label, table, 0x0001), (Answer{"GOOD:", 0})) << c.what;
        EXPECT_EQ(lookup(Query::Data, table, 0x0001), (Answer{"", 0})) << c.what;
        EXPECT_EQ(lookup(Query::Comment, table, 0x0001), (Answer{"", 0})) << c.what;
        EXPECT_EQ(listing(table, 0), "GOOD          0001  \n") << c.what;
    }
}

TEST(SymbolLookup, StatedLengthBoundsTheWalk) {
    ByteVector table = AssemBlock().label(0x0001, "ONE").label(0x0001, "TWO").table();
    EXPECT_EQ(lookup(Query::Label, table, 0x0001, 9).text, "ONE:");  // only the first record fits
    EXPECT_EQ(lookup(Query::Label, table, 0x0001, 8).text, "");      // the first is cut
    EXPECT_EQ(listing(table, 0, 9), "ONE           0001  \n");
}

// The name the listing shows for a query: a label at an instruction offset
// as the line's label column takes it, an operand by its lookup mode.
std::string_view shown(const SymbolIndex& index, const SymbolIndex::Answers* at, Query mode) {
    switch (mode) {
        case Query::Label:
            return at == nullptr ? std::string_view{} : shown_name(index, at->label, true);
        case Query::Byte:
            return shown_name(index, at, LookupMode::Byte);
        case Query::Displacement:
            return shown_name(index, at, LookupMode::Displacement);
        case Query::Word:
            return shown_name(index, at, LookupMode::Word);
        case Query::Relative:
            return shown_name(index, at, LookupMode::Relative);
        default:
            return {};
    }
}

// Compares index and walk for every mode on the given keys, and the label
// listings.
void expect_same_answers(const ByteVector& table, std::uint16_t length, const std::vector<std::uint16_t>& keys,
                         const std::string& what) {
    SymbolIndex index;
    build_symbol_index(table, length, index);
    std::string indexed;
    for (Query mode : kModes) {
        for (std::uint16_t key : keys) {
            test::WalkAnswer walked = test::walk_lookup(mode, table, length, key);
            int index_result = query(index, mode, indexed, key);
            const int m = static_cast<int>(mode);
            ASSERT_EQ(indexed, walked.text) << what << " mode " << m << " key " << key;
            ASSERT_EQ(index_result, walked.result) << what << " mode " << m << " key " << key;
            // The decoder takes names as views, as far as a column shows
            // them: up to the first zero byte of the walk's text.
            if (mode != Query::Comment && mode != Query::Data) {
                const std::string_view text = walked.text;
                ASSERT_EQ(shown(index, answers_at(index, key), mode), text.substr(0, text.find('\0')))
                    << what << " mode " << m << " key " << key << " as shown";
            }
            // The listing skips its queries where the cursor finds nothing:
            // the walk must then find nothing either.
            if (answers_at(index, key) == nullptr) {
                ASSERT_EQ(walked.text, "") << what << " mode " << m << " key " << key << " has no symbols";
                ASSERT_EQ(walked.result, 0) << what << " mode " << m << " key " << key << " has no symbols";
            }
        }
    }
    for (std::uint16_t base : {std::uint16_t{0x0000}, std::uint16_t{0x8000}, std::uint16_t{0xFFF0}}) {
        OutputCapture capture;
        list_labels(index, base);
        ASSERT_EQ(capture.text(), test::walk_label_listing(table, length, base)) << what << " base " << base;
    }
}

std::vector<std::uint16_t> small_keys() {
    std::vector<std::uint16_t> keys;
    for (std::uint16_t k = 0; k < 24; ++k) keys.push_back(k);
    keys.push_back(0xFFFF);
    keys.push_back(0x8000);
    return keys;
}

TEST(SymbolIndex, AnswersLikeTheWalkOnHandWrittenCases) {
    ByteVector table = AssemBlock()
                           .label(3, "A", {1, 1, 2}, {1}, {1})
                           .number("N", {1, 4}, {4}, {5})
                           .label(3, "B", {}, {}, {4})
                           .db(2, 0, {"x"})
                           .dw(2, 7, {"y", "z"})
                           .comment(3, "c1")
                           .end()
                           .comment(3, "after  end")
                           .raw({0x01, 0x06, 0x07, 0x09, 0xFE})
                           .label(5, "LAST", {5})
                           .table();
    expect_same_answers(table, static_cast<std::uint16_t>(table.size()), small_keys(), "hand");
}

// Random records drawn from a few keys so that duplicates abound, with
// bytes that are no record, End in the middle, and random cuts.
ByteVector random_table(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto key = [&]() { return static_cast<std::uint16_t>(pick(10) == 0 ? rng() & 0xFFFF : pick(20)); };
    auto offsets = [&]() {
        test::Offsets list;
        int count = pick(4) == 0 ? 0 : pick(5);
        for (int i = 0; i < count; ++i) list.push_back(key());
        return list;
    };
    auto name = [&]() {
        std::string text;
        int length = 1 + pick(pick(8) == 0 ? 30 : 6);
        for (int i = 0; i < length; ++i) text += static_cast<char>(pick(8) == 0 ? pick(0x80) : 'A' + pick(26));
        return text;
    };
    AssemBlock block;
    int records = pick(40);
    for (int r = 0; r < records; ++r) {
        switch (pick(9)) {
            case 0:
                block.number(name(), offsets(), offsets(), offsets());
                break;
            case 1:
            case 2:
                block.label(key(), name(), offsets(), offsets(), offsets());
                break;
            case 3: {
                ByteVector value;
                for (int i = pick(6); i > 0; --i) value.push_back(static_cast<std::uint8_t>(rng()));
                block.data(static_cast<std::uint8_t>(3 + pick(3)), key(), static_cast<std::uint8_t>(pick(4)), value);
                break;
            }
            case 4:
            case 5: {
                ByteVector text;
                for (int i = pick(6); i > 0; --i) text.push_back(static_cast<std::uint8_t>(rng() % 0xFF));
                // Now and then a length that disagrees with the text.
                std::optional<std::uint8_t> length;
                if (pick(4) == 0) length = static_cast<std::uint8_t>(pick(12));
                block.comment_raw(key(), text, length);
                break;
            }
            case 6:
                block.end();
                break;
            case 7:
                block.raw({static_cast<std::uint8_t>(pick(2) ? 0x01 + pick(2) * 5 : 0x09 + pick(0xF5))});
                break;
            default: {
                ByteVector junk;
                for (int i = pick(4); i > 0; --i) junk.push_back(static_cast<std::uint8_t>(rng()));
                block.raw(junk);
                break;
            }
        }
    }
    return block.table();
}

TEST(SymbolIndex, AnswersLikeTheWalkOnGeneratedTables) {
    std::mt19937 rng(20240611);
    std::vector<std::uint16_t> keys = small_keys();
    for (int round = 0; round < 3000; ++round) {
        ByteVector table = random_table(rng);
        // The stated length may cut the table anywhere, or exceed it.
        std::uint16_t length = static_cast<std::uint16_t>(table.size());
        if (rng() % 3 == 0 && !table.empty()) length = static_cast<std::uint16_t>(rng() % table.size());
        if (rng() % 10 == 0) length = static_cast<std::uint16_t>(table.size() + 5);
        expect_same_answers(table, length, keys, "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

TEST(SymbolIndex, AnswersLikeTheWalkOnRandomBytes) {
    std::mt19937 rng(7);
    std::vector<std::uint16_t> keys = small_keys();
    for (int round = 0; round < 2000; ++round) {
        ByteVector table(rng() % 64);
        for (auto& byte : table) {
            // Mostly small bytes, so that kinds, counts and offsets line up.
            byte = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() : rng() % 12);
        }
        expect_same_answers(table, static_cast<std::uint16_t>(table.size()), keys, "bytes " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

// A listing asks in the order of its code, but an offset that wraps past
// 0xFFFF comes back below the one before: one cursor asked in any order
// answers as a fresh one for each key.
TEST(SymbolLookup, CursorAnswersKeysInAnyOrder) {
    ByteVector table = AssemBlock()
                           .label(0x0002, "TWO")
                           .label(0x0010, "SIXTEEN")
                           .label(0xFFFE, "TOP")
                           .number("N", {0x0003, 0xFFFF})
                           .table();
    SymbolIndex index;
    build_symbol_index(table, static_cast<std::uint16_t>(table.size()), index);
    SymbolCursor cursor(index);
    for (std::uint16_t key : {0x0002, 0x0003, 0x0010, 0xFFFE, 0xFFFF, 0x0002, 0x0003, 0x0001, 0x0010, 0x0011, 0x0000}) {
        EXPECT_EQ(cursor.at(key), answers_at(index, key)) << key;
    }
    EXPECT_EQ(name_text(index, cursor.at(0x0003)->byte, false), "N");
    EXPECT_EQ(name_text(index, cursor.at(0xFFFE)->label, true), "TOP:");
}

}  // namespace
}  // namespace brivel

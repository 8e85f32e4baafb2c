// The index must answer every decoder query exactly as the plain walk of
// the table (lookup_symbol) does, on well-formed and on damaged tables.
#include "assem/symbol_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "assem/symbol_table.h"
#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;

constexpr char kDecoderModes[] = {'c', 'l', 'd', '*', '^', '~', '@'};

// Compares index and walk for every decoder mode on the given keys.
void expect_same_answers(const ByteVector& table, std::uint16_t length, const std::vector<std::uint16_t>& keys,
                         const std::string& what) {
    SymbolIndex index;
    build_symbol_index(table, length, index);
    std::string walked, indexed;
    for (char mode : kDecoderModes) {
        for (std::uint16_t key : keys) {
            auto m = static_cast<LookupMode>(mode);
            int walk_result = lookup_symbol(m, walked, table, length, key);
            int index_result = lookup_indexed(index, m, indexed, key);
            ASSERT_EQ(indexed, walked) << what << " mode " << mode << " key " << key;
            ASSERT_EQ(index_result, walk_result) << what << " mode " << mode << " key " << key;
            // The decoder skips its queries where has_symbols_at says there
            // is nothing: the walk must then find nothing either.
            if (!has_symbols_at(index, key)) {
                ASSERT_EQ(walked, "") << what << " mode " << mode << " key " << key << " has no symbols";
                ASSERT_EQ(walk_result, 0) << what << " mode " << mode << " key " << key << " has no symbols";
            }
        }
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

}  // namespace
}  // namespace brivel

// The answers of a block's symbol table, gathered in one walk so that the
// decoder's queries cost a search each instead of a walk of the whole table.
// Every answer equals what lookup_symbol gives for the same query: the last
// matching record in table order wins, records after End count, bytes that
// are no record are stepped over one at a time, and the walk ends at a
// record that the end of the table cuts short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assem/symbol_table.h"
#include "driver/bytes.h"

namespace brivel {

struct SymbolIndex {
    // One answer: the table position of what the query prints (a name, or
    // a whole record for comments and data items) and its key.
    struct Entry {
        std::uint16_t key = 0;
        std::uint32_t at = 0;     // name start, or record start
        std::uint32_t count = 0;  // name length (names only)
    };
    Bytes table;
    std::vector<Entry> comments;  // 'c': Comment records by offset
    std::vector<Entry> labels;    // 'l': Label records by offset
    std::vector<Entry> data;      // 'd': DB, DW, DS records by offset
    std::vector<Entry> bytes;     // '*' and '^': ptrs1 of Numbers and Labels
    std::vector<Entry> words;     // '~': ptrs2
    std::vector<Entry> relative;  // '@': ptrs1 and ptrs3 of Numbers, ptrs3 of Labels
    // One byte per code offset up to the highest key, a bit per list above
    // that has an entry for it: most offsets have none, and a query for
    // them costs one load instead of a search.
    std::vector<std::uint8_t> present;
};

// Walks the table once. The index refers into the table, which must outlive it.
void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index);

// Whether any list has an entry for this offset: when not, every query
// for it gives an empty text (and a data item size of 0).
inline bool has_symbols_at(const SymbolIndex& index, std::uint16_t key) {
    return key < index.present.size() && index.present[key] != 0;
}

// lookup_symbol for the decoder's modes ('c', 'l', 'd', '*', '^', '~', '@');
// mode Listing is passed on to lookup_symbol itself.
std::uint8_t lookup_indexed(const SymbolIndex& index, LookupMode mode, std::string& out, std::uint16_t key);

}  // namespace brivel

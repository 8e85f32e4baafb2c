// The queries of the ASSEM listing on a block's symbol table, answered from
// an index gathered in one walk of the table, so that each query costs a
// search instead of a walk. The answers are those of a walk of the whole
// table: the last matching record in table order wins, records after End
// count, bytes that are no record are stepped over one at a time, and the
// walk ends at a record that the end of the table cuts short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assem/symbol_table.h"
#include "common/bytes.h"

namespace brivel {

// What a query asks for. The operand modes are named after the placeholder
// characters of the mnemonic templates.
enum class LookupMode : std::uint8_t {
    Comment,       // 'c': " ;" and the comment at an instruction offset
    Label,         // 'l': the label name and ":" at an instruction offset
    Data,          // 'd': "DB ", "DW " or "DS " and the values of a data item
    Byte,          // '*': an 8-bit operand: ptrs1
    Displacement,  // '^': the d of (IX+d): ptrs1
    Word,          // '~': a 16-bit operand: ptrs2
    Relative,      // '@': a displacement: ptrs1 and ptrs3 of a Number, ptrs3 of a Label
};

struct SymbolIndex {
    // One answer: the table position of what the query prints (a name, or
    // a whole record for comments and data items) and its key.
    struct Entry {
        std::uint16_t key = 0;
        std::uint32_t at = 0;     // name start, or record start
        std::uint32_t count = 0;  // name length (names only)
    };
    // The lists that answer the queries, each sorted by key and holding one
    // entry per key: the last in table order.
    enum List : std::uint8_t {
        Comments,          // Comment records by offset
        Labels,            // Label records by offset
        DataItems,         // DB, DW, DS records by offset
        BytePointers,      // ptrs1 of Numbers and Labels (modes Byte and Displacement)
        WordPointers,      // ptrs2
        RelativePointers,  // ptrs1 and ptrs3 of Numbers, ptrs3 of Labels
        kListCount,
    };
    Bytes table;
    std::vector<Entry> lists[kListCount];
    // Every Label record in table order, those with the same offset too:
    // the label listing.
    std::vector<Entry> label_records;
    // One byte per code offset up to the highest key, bit 1 << list set for
    // each list that has an entry for it: most offsets have none, and a
    // query for them costs one load instead of a search.
    std::vector<std::uint8_t> present;
};

// Walks the table once. The index refers into the table, which must outlive it.
void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index);

// Whether any list has an entry for this offset: when not, every query
// for it gives an empty text (and a data item size of 0).
inline bool has_symbols_at(const SymbolIndex& index, std::uint16_t key) {
    return key < index.present.size() && index.present[key] != 0;
}

// Answers one query: out receives the text (empty when nothing matches);
// the result is the size of the data item in mode Data, else 0.
std::uint8_t lookup_symbol(const SymbolIndex& index, LookupMode mode, std::string& out, std::uint16_t key);

}  // namespace brivel

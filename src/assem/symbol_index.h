// The queries of the ASSEM listing on a block's symbol table, answered from
// an index gathered in one walk of the table: the offsets the table names,
// sorted, each with its answers. The answers are those of a walk of the whole
// table: the last matching record in table order wins, records after End
// count, bytes that are no record are stepped over one at a time, and the
// walk ends at a record that the end of the table cuts short.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assem/symbol_table.h"
#include "common/bytes.h"

namespace brivel {

// What an operand query asks for, named after the placeholder characters
// of the mnemonic templates.
enum class LookupMode : std::uint8_t {
    Byte,          // '*': an 8-bit operand: ptrs1
    Displacement,  // '^': the d of (IX+d): ptrs1
    Word,          // '~': a 16-bit operand: ptrs2
    Relative,      // '@': a displacement: ptrs1 and ptrs3 of a Number, ptrs3 of a Label
};

struct SymbolIndex {
    // A Number's or a Label's name, as the listing shows it, in names_text.
    struct Name {
        std::uint32_t at = 0;
        std::uint32_t length = 0;  // the whole name; a ':' follows it
        std::uint32_t shown = 0;   // as far as its first zero byte, where a column stops
    };
    // What the table gives one code offset, each the last in table order:
    // a name's number (its place in names, counted from 1), or a Comment's
    // or data record's table position plus one; 0 where there is none.
    struct Answers {
        std::uint32_t label = 0;     // a Label record at the offset
        std::uint32_t byte = 0;      // ptrs1 of Numbers and Labels (modes Byte and Displacement)
        std::uint32_t word = 0;      // ptrs2
        std::uint32_t relative = 0;  // ptrs1 and ptrs3 of Numbers, ptrs3 of Labels
        std::uint32_t comment = 0;
        std::uint32_t data = 0;  // DB, DW, DS
    };
    struct LabelRecord {
        std::uint16_t offset = 0;
        std::uint32_t name = 0;  // place in names
    };

    Bytes table;
    // Every name of the table once, its last byte's bit 7 cleared, each
    // followed by ':' for the label column: a query hands out a view of it
    // instead of copying the name from the table.
    std::string names_text;
    std::vector<Name> names;
    // The offsets the table names, each once, in increasing order, with
    // their answers.
    struct Place {
        std::uint16_t offset = 0;
        Answers answers;
    };
    std::vector<Place> places;
    // Every Label record in table order, those with the same offset too:
    // the label listing.
    std::vector<LabelRecord> label_records;
};

// Walks the table once. The index refers into the table, which must outlive it.
void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index);

// The first place at or after key.
inline std::size_t place_from(const SymbolIndex& index, std::uint16_t key) {
    const auto place = std::lower_bound(index.places.begin(), index.places.end(), key,
                                        [](const SymbolIndex::Place& p, std::uint16_t k) { return p.offset < k; });
    return static_cast<std::size_t>(place - index.places.begin());
}

// The queries of a listing, which asks for the offsets of its code in
// increasing order (an instruction's, then those of its operand bytes,
// then the next instruction's): each steps on from the place of the one
// before, so that the listing walks the places once. A key below the one
// before (an offset that wrapped past 0xFFFF) is searched for. A query
// gives what the table gives the offset, or nullptr for nothing: every
// text for it is then empty (and a data item's size 0).
class SymbolCursor {
public:
    explicit SymbolCursor(const SymbolIndex& index) : index_(index) {}

    const SymbolIndex& index() const { return index_; }

    const SymbolIndex::Answers* at(std::uint16_t key) {
        const std::vector<SymbolIndex::Place>& places = index_.places;
        if (key < last_key_) next_ = place_from(index_, key);
        while (next_ < places.size() && places[next_].offset < key) ++next_;
        last_key_ = key;
        return next_ < places.size() && places[next_].offset == key ? &places[next_].answers : nullptr;
    }

private:
    const SymbolIndex& index_;
    std::size_t next_ = 0;
    std::uint16_t last_key_ = 0;
};

// The whole name of answer `name` (an Answers field), with ':' after it for
// a label; empty for 0.
inline std::string_view name_text(const SymbolIndex& index, std::uint32_t name, bool label) {
    if (name == 0) return {};
    const SymbolIndex::Name& n = index.names[name - 1];
    return std::string_view(index.names_text).substr(n.at, n.length + (label ? 1 : 0));
}

// The same as far as a column shows it: up to the name's first zero byte
// (the ':' of a label only when the name has none). Empty when the name
// starts with one, and the listing shows the number instead.
inline std::string_view shown_name(const SymbolIndex& index, std::uint32_t name, bool label) {
    if (name == 0) return {};
    const SymbolIndex::Name& n = index.names[name - 1];
    const std::uint32_t length = n.shown < n.length ? n.shown : n.length + (label ? 1 : 0);
    return std::string_view(index.names_text).substr(n.at, length);
}

// The name that answers an operand query from the answers of its key, as
// far as a column shows it.
inline std::string_view shown_name(const SymbolIndex& index, const SymbolIndex::Answers* at, LookupMode mode) {
    if (at == nullptr) return {};
    switch (mode) {
        case LookupMode::Byte:
        case LookupMode::Displacement:
            return shown_name(index, at->byte, false);
        case LookupMode::Word:
            return shown_name(index, at->word, false);
        case LookupMode::Relative:
            return shown_name(index, at->relative, false);
    }
    return {};
}

// The text of a Comment record (" ;" and the comment) or of a data record
// ("DB " and its values) that an Answers field names, written over out;
// the result is the data item's size, else 0.
std::uint8_t record_text(const SymbolIndex& index, std::uint32_t record, std::string& out);

}  // namespace brivel

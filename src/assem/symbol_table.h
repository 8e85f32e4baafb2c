// The symbol table behind the code of an ASSEM block: labels, named numbers,
// data items (DB, DW, DS) and comments, each tied to offsets in the code
// (counted from the block's first code byte). This file reads its records
// and makes the texts that the listing shows of them; the queries are the
// SymbolIndex's, the label listing and the -L dump have files of their own.
//
// Records follow one another from the table's first byte; each starts with
// its kind byte:
//   00 Number   name, ptrs1, ptrs2, ptrs3
//   02 Label    offset(2), name, ptrs1, ptrs2, ptrs3
//   03/04/05    DB/DW/DS: offset(2), size(1), length(1), value(length)
//   08 Comment  offset(2), length(1), text, FF
//   FF End
// A name is a run of bytes of which only the last has bit 7 set. A pointer
// list is a count byte and that many 16-bit offsets of operand fields:
// ptrs1 one-byte operands, ptrs2 two-byte operands, ptrs3 displacements.
//
// The table belongs to a BASIC line, so nothing here trusts a record's own
// counts: every read stays inside the table, and a record that the end of
// the table cuts short (a name without its bit-7 byte, a list or value
// running past the end, a comment without its FF) is not used: the walk
// ends there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace brivel {

// What a record's kind byte names. Unknown stands for every byte that is no
// kind (01, 06, 07, 09 to FE): such a byte is a record of that byte alone.
enum class SymbolKind : std::uint8_t {
    Number,   // 00
    Label,    // 02
    DB,       // 03
    DW,       // 04
    DS,       // 05
    Comment,  // 08
    End,      // FF
    Unknown,
};

SymbolKind symbol_kind(std::uint8_t kind_byte);

// "DB", "DW" or "DS" for the three data kinds.
const char* data_directive(SymbolKind kind);

struct PtrList {
    std::size_t first = 0;  // position of the first entry
    std::uint8_t count = 0;
};

// One record as it lies in the table; positions are table positions.
struct SymbolRecord {
    SymbolKind kind = SymbolKind::Unknown;
    std::size_t start = 0;  // the kind byte
    std::size_t end = 0;    // just past the record
    std::uint16_t offset = 0;
    std::size_t name = 0;  // Number, Label
    std::size_t name_length = 0;
    PtrList ptrs[3];
    std::uint8_t size = 0;      // DB, DW, DS
    std::size_t length_at = 0;  // DB, DW, DS, Comment: the length byte
    std::uint8_t length = 0;
};

// The table as far as both its buffer and its stated length reach.
Bytes symbol_table_view(Bytes table, std::uint16_t length);

// Reads the record that starts at table[position]. A kind byte that is no
// record (End among them) is a record of that one byte. False when the end
// of the table cuts the record short.
bool read_symbol_record(Bytes table, std::size_t position, SymbolRecord& record);

// Entry i of a pointer list that read_symbol_record has read.
inline std::uint16_t pointer_at(Bytes table, const PtrList& list, std::size_t i) {
    return word_at(table, list.first + 2 * i);
}

// Appends the value text of a data record, reading its length byte at
// table[position] and the value bytes after it: each byte's low 7 bits as a
// character ('.' when not printable), a comma after every byte with bit 7
// set except the last. position ends after the value; value bytes past the
// end of the table add nothing.
void format_db_string(Bytes table, std::uint16_t& position, std::string& out);

// The text of a data record: "DB ", "DW " or "DS " and its values, written
// over out.
void data_text(Bytes table, const SymbolRecord& record, std::string& out);

// The text of a comment record: " ;" and the comment, space runs expanded,
// written over out.
void comment_text(Bytes table, const SymbolRecord& record, std::string& out);

}  // namespace brivel

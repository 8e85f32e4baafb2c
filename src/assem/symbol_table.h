// The symbol table behind the code of an ASSEM block: labels, named numbers,
// data items (DB, DW, DS) and comments, each tied to offsets in the code
// (counted from the block's first code byte).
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

#include "driver/bytes.h"

namespace brivel {

enum class SymbolKind : std::uint8_t {
    Number = 0x00,
    Label = 0x02,
    DB = 0x03,
    DW = 0x04,
    DS = 0x05,
    Comment = 0x08,
    End = 0xFF,
};

// What a lookup asks for. The operand modes are the placeholder characters
// of the mnemonic templates.
enum class LookupMode : char {
    Comment = 'c',       // " ;" and the comment at an instruction offset
    Label = 'l',         // the label name and ":" at an instruction offset
    Data = 'd',          // "DB ", "DW " or "DS " and the values of a data item
    Byte = '*',          // an 8-bit operand: ptrs1
    Displacement = '^',  // the d of (IX+d): ptrs1
    Word = '~',          // a 16-bit operand: ptrs2
    Relative = '@',      // a displacement: ptrs1 and ptrs3 of a Number, ptrs3 of a Label
    Listing = 'L',       // prints the label listing; the key is the base address
};

struct PtrList {
    std::size_t first = 0;  // position of the first entry
    std::uint8_t count = 0;
};

// One record as it lies in the table; positions are table positions.
struct SymbolRecord {
    std::uint8_t kind = 0;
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

// Answers one query by walking the whole table; where several records match,
// the last one in table order decides. out receives the text (empty when
// nothing matches); the result is the size of the data item in mode Data,
// else 0. Mode Listing prints the label listing of the block whose base
// address is key.
std::uint8_t lookup_symbol(LookupMode mode, std::string& out, Bytes table, std::uint16_t length,
                           std::uint16_t key);

// Appends the value text of a data record, reading its length byte at
// table[position] and the value bytes after it: each byte's low 7 bits as a
// character ('.' when not printable), a comma after every byte with bit 7
// set except the last. position ends after the value; value bytes past the
// end of the table add nothing.
void format_db_string(Bytes table, std::uint16_t& position, std::string& out);

// The text of the comment record read into record (" ;" and the comment,
// space runs expanded), written over out.
void comment_text(Bytes table, const SymbolRecord& record, std::string& out);

// The name of a Number or Label record, written over out.
void name_text(Bytes table, const SymbolRecord& record, std::string& out);

// Prints every record in decoded form, up to End or the end of the table.
// Returns -1 (after "Unknown symbol type: %d.\n" and a flush) at a kind
// byte that is no record, else 0.
int dump_symbol_table(Bytes table, std::uint16_t length, std::uint16_t base);

}  // namespace brivel

// The lines of an ASSEM block's listing, one call per instruction, with the
// names of its symbol table and its data items.
#pragma once

#include <cstdint>

#include "assem/symbol_index.h"
#include "common/line_buffer.h"
#include "common/region.h"

namespace brivel {

// Lists the instruction or data item at the walk's next byte, with the
// walk's address; base is the address of the block's first code byte, from
// which the symbol table's offsets count; symbols is the block's index,
// asked in the order of the block's code. A data item that the table
// records at the place wins over decoding: its bytes in rows of four, the
// label, item text and comment on the first row.
//
// The walk moves past every byte read; the result is the number of bytes
// consumed (1 to 4 for an instruction, the item's size for a data item).
// The walk's bytes are the whole BASIC line, so an instruction may run on
// into the symbol table; nothing is ever read past the end of them: an
// instruction that the end cuts short is listed as "DB 0x..,0x.." of the
// bytes that are there, and a data item as the bytes that are there. With no
// byte left nothing is listed, the walk stays and the result is 0.
int disassemble_instruction(Region& walk, std::uint16_t base, SymbolCursor& symbols, LineBuffer& lines);

}  // namespace brivel

// The Z80 decoder: for an ASSEM listing one instruction, or one data item
// that the symbol table records at that place, per call; for a code file
// one instruction, with the code's own labels.
#pragma once

#include <cstdint>
#include <span>

#include "assem/code_labels.h"
#include "assem/symbol_index.h"
#include "common/line_buffer.h"
#include "common/region.h"

namespace brivel {

// Lists the instruction or data item at the walk's next byte, with the
// walk's address; base is the address of the block's first code byte, from
// which the symbol table's offsets count. The symbol table comes as the
// SymbolIndex built over it (in place of the table and its length), so that
// each query is a search, not a walk of the table.
//
// An instruction prints one line:
//   "0x%04X  " address, then "%-11.11s %-8.8s %-20.20s %-30.30s\n" with the
//   hex cells ("%02X "), the label, the instruction text and the comment.
// A data item prints its bytes in rows of four ("%02x " cells), the label,
// item text and comment on the first row only.
//
// The walk moves past every byte read; the result is the number of bytes
// consumed (1 to 4 for an instruction, the item's size for a data item).
// The walk's bytes are the whole BASIC line, so an instruction may run on
// into the symbol table; nothing is ever read past the end of them: an
// instruction that the end cuts short is listed as "DB 0x..,0x.." of the
// bytes that are there, and a data item as the bytes that are there. With no
// byte left nothing is printed, the walk stays and the result is 0.
int disassemble_instruction(Region& walk, std::uint16_t base, const SymbolIndex& symbols);

// The same, with the lines gathered in lines instead of handed to the output
// layer one by one; the caller sends them before anything else is written.
// A block of thousands of short lines spent more on handing each line over
// than on laying it out.
int disassemble_instruction(Region& walk, std::uint16_t base, const SymbolIndex& symbols, LineBuffer& lines);

// A code file (a .run file's code) has no symbol table: its instruction
// lines are laid out as those of an ASSEM block, with a label "L%04X:" where
// labels has one, and no comment. A jump, call or restart shows the label
// of the place it reaches, or else that address as "#%04X" ("#%02X" for a
// restart); a relative jump shows where it lands, not its displacement.
// Every other word is "#%04X"; bytes and displacements stay decimal. The
// walk's bytes are the code alone: an instruction that its end cuts short
// is listed as "DB 0x..,0x.." of the bytes that are there.
int disassemble_code(Region& walk, const CodeLabels& labels, LineBuffer& lines);

// Walks a code file's instructions from its first byte, saved from base,
// decoding each once: marks[offset] gets start_mark where an instruction
// starts and reached_mark where one that is a jump, a call or a restart,
// its bytes all there, lands inside the code. marks holds one per code byte.
void mark_code_places(Bytes code, std::uint16_t base, std::span<std::uint8_t> marks, std::uint8_t start_mark,
                      std::uint8_t reached_mark);

}  // namespace brivel

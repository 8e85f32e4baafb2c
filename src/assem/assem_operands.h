// The names that an ASSEM block's listing gives an instruction's operands,
// from the block's symbol table.
#pragma once

#include <cstdint>

#include "assem/symbol_index.h"
#include "z80/instruction_text.h"
#include "z80/z80_decoder.h"

namespace brivel {

// Each operand the name that the symbol table gives the offset of its
// first byte (counted from base, the block's first code byte), else its
// number in decimal; a relative jump's displacement as stored ("JR -2"), a
// restart's address as "0x%02X".
void name_by_symbols(const Instruction& in, std::uint16_t address, std::uint16_t base, SymbolCursor& symbols,
                     OperandTexts& texts);

}  // namespace brivel

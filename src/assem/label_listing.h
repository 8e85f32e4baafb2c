// The label listing that follows the code of an ASSEM block or of a code
// file ("Symbols:"): every label with its MTX address, four to a row.
#pragma once

#include <cstdint>

#include "assem/symbol_index.h"
#include "z80/label_rows.h"

namespace brivel {

// Prints the labels of a block's symbol table in table order, each address
// its offset plus base (not reduced to 16 bits, so five digits above
// 0xFFFF). A table without labels prints nothing.
void list_labels(const SymbolIndex& index, std::uint16_t base);

}  // namespace brivel

// The label listing that follows an ASSEM block's code ("Symbols:"): every
// label of the block's symbol table with its MTX address, four to a row.
#pragma once

#include <cstdint>

#include "assem/symbol_index.h"

namespace brivel {

// Prints the labels in table order, each as its name padded to 12 columns
// and "  %04X  " with its offset plus base (not reduced to 16 bits, so five
// digits above 0xFFFF), a line end after every fourth and after the last.
// A table without labels prints nothing.
void list_labels(const SymbolIndex& index, std::uint16_t base);

}  // namespace brivel

// The label listing that follows the code of an ASSEM block or of a code
// file ("Symbols:"): every label with its MTX address, four to a row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assem/symbol_index.h"

namespace brivel {

// The rows of a label listing: each label as its name padded to 12 columns
// and "  %04X  " with its address, a line end after every fourth and after
// the last. No label gives no text.
class LabelRows {
public:
    void add(std::string_view name, std::uint32_t address);
    // The listing, its last row ended.
    const std::string& text();

private:
    std::string listing_;
    std::size_t in_row_ = 0;
};

// Prints the labels of a block's symbol table in table order, each address
// its offset plus base (not reduced to 16 bits, so five digits above
// 0xFFFF). A table without labels prints nothing.
void list_labels(const SymbolIndex& index, std::uint16_t base);

}  // namespace brivel

// The one line layout of the Z80 listings: an ASSEM block's instructions
// and data items, and a code file's instructions.
//   "0x%04X  " the address, then "%-11.11s %-8.8s %-20.20s %-30.30s\n" with
//   the bytes as hex cells ("%02X ", or "%02x " for data), the label, the
//   text and the comment.
// Four cells are 12 characters: the last one's space falls outside the
// 11-character column, onto the space after it. The rows of a data item
// after its first carry only the address and the cells. A data row of a
// code listing lets its text run on over the comment column.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bytes.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"

namespace brivel {

struct ListingColumns {
    std::string_view label;    // cut at 8
    std::string_view text;     // cut at 20
    std::string_view comment;  // cut at 30
};

// One line; cells holds at most four bytes.
void put_listing_line(LineBuffer& lines, std::uint16_t address, Bytes cells, HexCase letters,
                      const ListingColumns& columns);

// A row of data in a code listing: the address, the first four of its
// bytes as "%02x " cells, no label, and the text in the text column, which
// here may run on into the comment column (a code listing has no
// comments): 51 characters.
void put_data_line(LineBuffer& lines, std::uint16_t address, Bytes cells, std::string_view text);

// The columns of a line without its address and cells, as an ASSEM block's
// source: the label in 8 characters and a space, the text, and after it the
// comment from the listing's comment column on; none of them cut, no spaces
// at the end.
void put_source_line(LineBuffer& lines, const ListingColumns& columns);

// A later row of a data item: "0x%04X  " and the cells, nothing after them.
void put_bare_row(LineBuffer& lines, std::uint16_t address, Bytes cells, HexCase letters);

}  // namespace brivel

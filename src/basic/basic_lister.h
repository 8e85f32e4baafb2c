// The tokenised BASIC program of a memory image, listed as program text.
#pragma once

#include <cstdint>

#include "common/input_file.h"

namespace brivel {

// Lists the BasicLine records that the file holds from basbot on, while the
// cursor is below end (BASTOP, or ARRTOP with -a). The cursor is set to
// basbot and moved on by every byte consumed, so that it ends past the last
// line. A line whose body holds the CODE token hands the rest of the line to
// the ASSEM block lister.
//
// Records the lister cannot take as they stand:
// - a length word below 2, or one that the file cannot supply in full,
//   leaves a negative count: "Could not alloc memory for BASIC line (%d).\n"
//   and -1, as when the memory for a line cannot be had;
// - a length word of 2 or 3 leaves no room for the line number: the record
//   is reported as "Short BASIC line (length %d).\n", its bytes are consumed
//   and the listing goes on with the next record;
// - the byte 0xFE, which has no keyword, prints as "[FE]".
// Returns 0, or -1 after the message (or after a failure of the ASSEM block
// lister, which prints its own).
int list_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t basbot, std::uint16_t end);

// The program of a list-protected save, whose BASBOT and BASTOP the program
// cleared before it saved itself: after the heading, one line says so, and
// the records are listed from origin as list_basic lists them while the
// cursor is below origin + arrtop (at most 0xFFFF). The walk ends, with no
// message, before a record whose length word is below 4 or that would reach
// past that end; the bytes of that record are left in the file for the
// array area, and the cursor stays at its address.
int list_hidden_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t origin, std::uint16_t arrtop);

}  // namespace brivel

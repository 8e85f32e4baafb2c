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
// - a length word below 2 leaves a negative count: "Could not alloc memory
//   for BASIC line (%d).\n" and -1 (memory that cannot be had for a line
//   prints the same and ends the run);
// - a length word or a line that the file ends inside: what the file holds
//   of the line is listed, then report_file_end with the bytes missing up
//   to BASTOP (or to the end of the line, when it reaches further);
// - a length word of 2 or 3 leaves no room for the line number: the record
//   is reported as "Short BASIC line (length %d).\n", its bytes are consumed
//   and the listing goes on with the next record;
// - the byte 0xFE, which has no keyword, prints as "[FE]".
// After a region that the file ended inside, only the heading is printed.
// Returns 0, or -1 after the message (or after a failure of the ASSEM block
// lister, which prints its own).
int list_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t basbot, std::uint16_t end);

// The program of a list-protected save, whose BASBOT (and BASTOP) the
// program cleared before it saved itself: after the heading, one line says
// so, naming what bastop holds, and the records are listed from origin as
// list_program_area lists them.
int list_hidden_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t origin, std::uint16_t arrtop,
                      std::uint16_t bastop);

// The program area walked as BASIC lines (-a): the records from start, as
// list_basic lists them, while the cursor is below origin + arrtop (at most
// 0xFFFF), ARRTOP being the area's length. The walk ends, with no message,
// before a record whose length word is below 4 or that would reach past
// that end; the bytes of that record are left in the file for the array
// area, and the cursor stays at its address. A line that the file ends
// inside is listed as far as it goes, then report_file_end.
int list_program_area(InputFile& file, std::uint16_t& cursor, std::uint16_t start, std::uint16_t origin,
                      std::uint16_t arrtop);

}  // namespace brivel

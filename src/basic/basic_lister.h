// The tokenised BASIC program of a memory image, listed as program text.
#pragma once

#include "image/image_walk.h"

namespace brivel {

// Lists the BASIC program, after the heading "Basic:" and an empty line,
// as the walk's program area places it, and sets the walk's noddy_top:
// - the BasicLine records from BASBOT while the address is below BASTOP;
// - a list-protected save, whose BASBOT (and BASTOP) the program cleared
//   before it saved itself: one line says so, naming what BASTOP holds, and
//   the records are walked from the origin through the program area;
// - with -a, the records walked from BASBOT through the program area.
// The address is set to where the lines start and moved on by every byte
// consumed. A line whose body holds the CODE token hands the rest of the
// line to the ASSEM block lister; with -T the addresses of the blocks'
// code are gathered in the walk's entries.
//
// Records the lister cannot take as they stand:
// - a length word below 2 leaves a negative count: "Could not alloc memory
//   for BASIC line (%d).\n" and the stage gives up (memory that cannot be
//   had for a line prints the same and ends the run);
// - a length word or a line that the file ends inside: what the file holds
//   of the line is listed, then report_file_end with the bytes missing up
//   to BASTOP (or to the end of the line, when it reaches further);
// - a length word of 2 or 3 leaves no room for the line number: the record
//   is reported as "Short BASIC line (length %d).\n", its bytes are consumed
//   and the listing goes on with the next record;
// - the byte 0xFE, which has no keyword, prints as "[FE]".
// A walk through the program area ends, with no message, before a record
// whose length word is below 4 or that would reach past the area's end
// (origin + ARRTOP, at most 0xFFFF); the bytes of that record are left in
// the file for the array area, and the address stays at its start.
// After a region that the file ended inside, only the heading is printed.
// The stage also gives up after a failure of the ASSEM block lister, which
// prints its own message.
StageEnd list_basic(ImageWalk& image);

}  // namespace brivel

// The BASIC variables and arrays of a memory image, listed as the LET and
// DIM lines that would make them.
#pragma once

#include "image/image_walk.h"

namespace brivel {

// Reads the array area (from the walk's address up to the end of the
// program area, ARRTOP bytes from its origin) and then the variable area (VARNAM
// up to CALCBOT), dumps them with -A and -V, and lists every variable whose
// name lies between VARNAM and VALBOT - 1. A name owns the next five value
// bytes taken downward from CALCBOT; arrays and string texts lie in the
// array area, where a pointer P (an offset from origin) addresses byte
// P - (offset of the walk's noddy_top) of
// the area. The listing ends without a newline or a flush of
// its own. The address ends at VALBOT - 1 (VARNAM if that is not above
// it).
// When the file ends inside the array area, its -A dump shows the bytes the
// file holds, report_file_end follows and then the heading alone; when it
// ends inside the variable area, the variables whose value records it
// holds are listed, then report_file_end. After a region that the file
// ended inside, only the heading is printed.
//
// Values that a broken image places outside their region read as zero, as
// every region byte the file does not hold: an element that lies wholly
// past the array area is not listed (zero or empty), a string text is cut
// at the area's end.
//
// The elements of every byte of the array area are listed at most once, so
// that the listing stays within a fixed multiple of the file's size however
// the records point: an array whose elements share a byte with those of an
// array listed before it gets one line naming that array in place of its
// elements, and an array of more than 255 dimensions (more than a DIM can
// make) shows its first 255 sizes and one line in place of its elements.
void list_variables(ImageWalk& image);

}  // namespace brivel

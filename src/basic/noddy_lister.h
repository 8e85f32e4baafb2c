// The Noddy pages: named pages of text that the MTX keeps after the BASIC
// program, up to NBTOP.
#pragma once

#include "image/image_walk.h"

namespace brivel {

// Lists the pages from the walk's address up to its noddy_top: each page's name,
// then its text in rows of 39 characters between two rules of 39 dashes.
// With -N every page line starts with its address and length. The address
// ends past the last page. A page whose length word cannot hold it (too
// short for its name and closing byte, or reaching past NBTOP) ends the
// walk: a line says why and the rest of the region is dumped in hex. When
// the file ends inside the region, the pages it holds whole are listed, the
// bytes of the page it cuts short are dumped the same way, and
// report_file_end follows; after a region that the file ended inside, only
// the heading and its empty line are printed.
void list_noddy(ImageWalk& image);

}  // namespace brivel

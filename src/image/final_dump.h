// The last stage of an .mtx or .sdx listing: whatever the file holds after
// the save's regions, dumped in hex.
#pragma once

#include "image/image_walk.h"

namespace brivel {

// Dumps the rest of the file under "Remaining File Dump:", labelled from
// address 0x0000, where the walk's address is set first: what follows the
// regions was saved from nowhere the system variables name (see
// dump_rest_of_file).
void list_final_dump(ImageWalk& image);

}  // namespace brivel

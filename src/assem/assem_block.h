// An ASSEM block: the Z80 code and symbol table that a BASIC line carries
// after its CODE token.
#pragma once

#include <cstdint>

#include "common/region.h"

namespace brivel {

// Lists the block that starts at the walk's next byte (just after the CODE
// token). The walk is over the whole line: its count left is that of the
// line's bytes from there to its end, and all of them are consumed, so that
// the walk ends at the end of the line. Returns false when the -L dump meets
// a symbol record it does not know (having said so), else true.
bool list_assem_block(Region& line);

}  // namespace brivel

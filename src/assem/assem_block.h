// An ASSEM block: the Z80 code and symbol table that a BASIC line carries
// after its CODE token.
#pragma once

#include <cstdint>

#include "common/bytes.h"

namespace brivel {

// Lists the block that starts at line[index] (just after the CODE token).
// cursor holds the MTX address of that byte and remaining the count of the
// line's bytes from there to its end. All the bytes are consumed: index and
// cursor advance past them and remaining becomes 0. Returns 0, or -1 when
// the -L dump meets a symbol record it does not know.
int list_assem_block(Bytes line, std::uint16_t& index, std::uint16_t& cursor, int& remaining);

}  // namespace brivel

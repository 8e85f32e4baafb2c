// The -L dump of an ASSEM block's symbol table: every record in decoded
// form, with the MTX address of each offset beside it.
#pragma once

#include <cstdint>

#include "common/bytes.h"

namespace brivel {

// Prints every record in decoded form, up to End or the end of the table.
// Returns false (after "Unknown symbol type: %d.\n" with the kind byte and
// a flush) at a kind byte that is no record, else true.
bool dump_symbol_table(Bytes table, std::uint16_t length, std::uint16_t base);

}  // namespace brivel

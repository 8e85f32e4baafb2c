// The data of a code listing: the bytes between the instructions, in rows
// of at most eight as "DB", each byte in decimal as the code listing's
// bytes are, and a run of four or more printable characters (a double
// quote excepted) as a quoted string. A row holds either bytes or
// characters of one such run, so that a text stands in rows of its own:
//   0x8010  0d 0a                DB 13,10
//   0x8012  48 45 4c 4c          DB "HELLO WO"
//   0x801A  52 4c 44             DB "RLD"
// The cells show a row's first four bytes; its text shows them all.
#pragma once

#include <cstdint>

#include "common/bytes.h"
#include "common/line_buffer.h"

namespace brivel {

// Lists data, saved from address, in rows.
void list_data_rows(Bytes data, std::uint16_t address, LineBuffer& lines);

}  // namespace brivel

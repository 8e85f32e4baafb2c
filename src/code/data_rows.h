// The data of a code listing: the bytes between the instructions, in rows
// of at most eight as "DB", each byte in decimal as the code listing's
// bytes are, and a run of four or more printable characters (a double
// quote excepted) as a quoted string. A row holds either bytes or
// characters of one such run, so that a text stands in rows of its own:
//   0x8010  0d 0a                DB 13,10
//   0x8012  48 45 4c 4c          DB "HELLO WO"
//   0x8016  4f 20 57 4f
//   0x801A  52 4c 44             DB "RLD"
// A row's first four bytes stand as cells beside its text, the rest on a
// line of cells below it, as an ASSEM block's data items show theirs.
#pragma once

#include <cstdint>

#include "common/bytes.h"
#include "common/line_buffer.h"

namespace brivel {

// Lists data, saved from address, in rows.
void list_data_rows(Bytes data, std::uint16_t address, LineBuffer& lines);

}  // namespace brivel

// Raw bytes as rows of sixteen hexadecimal cells with a character column,
// labelled with MTX addresses.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bytes.h"
#include "common/input_file.h"

namespace brivel {

// Dumps count bytes of buffer from index under heading (when print is on).
// The cursor and the index advance by count whether or not anything prints;
// the stages walk their regions through here to stay in step.
int hex_dump(std::string_view heading, std::uint16_t& cursor, Bytes buffer, std::uint16_t& index,
             std::uint16_t count, bool print);

// Reads (to - from) modulo 65536 bytes from the file and dumps them under
// "Remaining File Dump:", labelled from the cursor.
int dump_remaining(InputFile& file, std::uint16_t& cursor, std::uint16_t from, std::uint16_t to);

// The final dump of an .mtx or .sdx file: the rest of the file from its
// position, (file_size - position) modulo 65536 bytes of it, as
// dump_remaining dumps them. When the rest is longer than that (65536 bytes
// or more), the line "The last <n> bytes of the file are not listed.\n"
// follows with the number left out. A stream is read to its end for its
// size, holding no more than the bytes that are dumped.
int dump_rest_of_file(InputFile& file, std::uint16_t& cursor);

}  // namespace brivel

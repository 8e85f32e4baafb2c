// Raw bytes as rows of sixteen hexadecimal cells with a character column,
// labelled with MTX addresses.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/input_file.h"
#include "common/region.h"

namespace brivel {

// Dumps the next count bytes of the walk under heading, labelled with their
// addresses, and moves the walk past them. Flushes standard output.
void hex_dump(std::string_view heading, Region& walk, std::uint16_t count);

// A dump that an option turns on: with print, hex_dump; without it the walk
// skips the bytes and standard output is flushed all the same, so that the
// listing is flushed at the same points whatever the options.
void dump_if(bool print, std::string_view heading, Region& walk, std::uint16_t count);

// Reads (to - from) modulo 65536 bytes from the file and dumps them under
// "Remaining File Dump:", labelled from address. When the file ends
// before them, the bytes it holds are dumped and the end reported
// (report_file_end). A buffer that cannot be had ends the run
// (read_region).
void dump_remaining(InputFile& file, std::uint16_t address, std::uint16_t from, std::uint16_t to);

// The final dump of an .mtx or .sdx file: the rest of the file from its
// position, (file_size - position) modulo 65536 bytes of it, as
// dump_remaining dumps them, labelled from 0x0000. When the rest is longer than that (65536 bytes
// or more), the line "The last <n> bytes of the file are not listed.\n"
// follows with the number left out. A stream is read to its end for its
// size, holding no more than the bytes that are dumped, and standard
// output is flushed before it is.
void dump_rest_of_file(InputFile& file);

}  // namespace brivel

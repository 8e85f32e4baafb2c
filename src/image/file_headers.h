// The headers of the MTX file kinds. Header bytes past the end of a short
// file read as zero; the run then goes on as for any other file.
#pragma once

#include <cstdint>

#include "common/input_file.h"

namespace brivel {

// .mtx: marker 0xFF, 15 name bytes, STKLIM. Prints the "MTX Filename:" line;
// image_start receives STKLIM, the address of the first saved byte.
void read_mtx_header(InputFile& file, std::uint16_t& image_start, std::uint16_t systop);

// .sdx: start and length of the system-variable block. Prints nothing.
void read_sdx_header(InputFile& file, std::uint16_t& image_start, std::uint16_t& systop);

// .run: code base and code length. Prints the "Code Base:" line.
void read_run_header(InputFile& file, std::uint16_t& code_base, std::uint16_t& code_length);

}  // namespace brivel

// The fixed order of the listing stages for each kind of MTX file.
#pragma once

#include <cstdint>

#include "common/input_file.h"
#include "common/options.h"
#include "driver/hints.h"
#include "image/image_walk.h"

namespace brivel {

// Lists an open file from its first byte: the header, then the stages its
// kind calls for. The banner is the caller's. After an .mtx header line come
// the hints that naming calls for, then an empty line (none without a
// name). Gives back GaveUp when a stage gave up on its region (it said why
// in the listing, and the stages after it ran all the same). A read that
// fails throws ReadFailed; memory that cannot be had, std::bad_alloc.
StageEnd list_file(InputFile& file, FileType type, std::uint16_t systop, const FileNaming& naming = {});

// The whole program on an argument vector; returns the exit status.
int run_program(int argc, const char* const* argv);

}  // namespace brivel

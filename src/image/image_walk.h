// The walk through the regions of one save, which every listing stage takes
// and moves on: the file, the MTX address its next byte was saved from, and
// what the system variables said about where the later regions lie.
//
// A save's regions follow one another in the file, so each stage starts
// where the one before it stopped and leaves the address past what it read.
#pragma once

#include <cstdint>

#include "common/input_file.h"
#include "image/program_area.h"
#include "image/sysvars.h"

namespace brivel {

// The MTX addresses where the ASSEM blocks' code starts, in program order,
// gathered as the BASIC lines are listed (blocks with code only) when -T
// runs them afterwards.

struct ImageWalk {
    explicit ImageWalk(InputFile& input) : file(input) {}

    InputFile& file;
    std::uint16_t address = 0;  // of the file's next byte, modulo 65536
    std::uint16_t systop = 0;   // the end of the system-variable block
    SysvarPointers pointers;    // as the block gives them
    ProgramArea area;           // where the program area and its lines lie
    // Where the Noddy pages end and the arrays begin: NBTOP, or where the
    // lines ended when they fill the program area (a hidden program, -a).
    std::uint16_t noddy_top = 0;
    // The file offset where the variable area begins, past the program
    // area: where list_variables reads it from, or, when the file has
    // ended before it, where the stage found the file's end.
    std::uint64_t variables_at = 0;
};

// What a stage did. A stage that gives up has said why; the stages after
// it still run, each from where the file now stands.
enum class StageEnd { Listed, GaveUp };

}  // namespace brivel

// Running one listing stage in a test: the options in force, the output
// captured, the file given as bytes in memory and a walk over it placed as
// the stages before it would have left it.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"
#include "image/image_walk.h"
#include "support/run_capture.h"

namespace brivel::test {

// What a stage printed, how far it read and where it left the walk; and,
// for a stage that can give up, how it ended.
struct StageRun {
    StageEnd end = StageEnd::Listed;
    std::string text;
    int flushes = 0;
    std::uint64_t position = 0;  // file bytes consumed
    std::uint16_t address = 0;   // the walk's address afterwards
    SysvarPointers pointers;     // the walk's pointers afterwards
    std::uint16_t noddy_top = 0;
};

// Calls stage(walk) on a walk over bytes, with the flags of with switched
// on; place(walk) sets the walk's address and pointers first.
template <typename Place, typename Stage>
StageRun run_stage(const std::vector<std::uint8_t>& bytes, const Options& with, Place&& place, Stage&& stage) {
    ScopedOptions scoped(with);
    OutputCapture capture;
    InputFile file = input_from_memory(bytes);
    ImageWalk walk(file);
    place(walk);
    StageRun run;
    if constexpr (std::is_void_v<decltype(stage(walk))>) {
        stage(walk);
    } else {
        run.end = stage(walk);
    }
    run.text = capture.text();
    run.flushes = capture.flushes();
    run.position = file.position;
    run.address = walk.address;
    run.pointers = walk.pointers;
    run.noddy_top = walk.noddy_top;
    return run;
}

}  // namespace brivel::test

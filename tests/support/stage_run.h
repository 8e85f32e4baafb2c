// Running one listing stage in a test: the options in force, the output
// captured, the file given as bytes in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"
#include "support/run_capture.h"

namespace brivel::test {

// What a stage printed and how far it read.
struct StageRun {
    int result = 0;
    std::string text;
    int flushes = 0;
    std::uint64_t position = 0;  // file bytes consumed
};

// Calls stage(file) on bytes, with the flags of with switched on.
template <typename Stage>
StageRun run_stage(const std::vector<std::uint8_t>& bytes, const Options& with, Stage&& stage) {
    ScopedOptions scoped(with);
    OutputCapture capture;
    InputFile file = input_from_memory(bytes);
    StageRun run;
    run.result = stage(file);
    run.text = capture.text();
    run.flushes = capture.flushes();
    run.position = file.position;
    return run;
}

}  // namespace brivel::test

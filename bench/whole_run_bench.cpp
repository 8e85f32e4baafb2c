// Whole listings in memory, as brivel runs them after the banner, at the
// sizes of the side-by-side comparison: the cost must grow linearly with
// the input. One row a kind of input.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench_inputs.h"
#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"
#include "driver/run_sequence.h"

namespace {

using brivel::bench::ByteVector;

struct WholeRun {
    const char* name;
    ByteVector (*input)(std::size_t size);
    brivel::FileType type;
    bool disassemble_code = false;  // -D
    bool whole_tape = false;        // -T
};

// The names are those the benchmark figures have always been recorded under.
const WholeRun kRuns[] = {
    {"BM_RunListing", brivel::bench::run_input, brivel::FileType::Run},
    {"BM_CodeListing", brivel::bench::run_input, brivel::FileType::Run, true},
    {"BM_VariableArea", brivel::bench::variables_input, brivel::FileType::Mtx},
    {"BM_ProgramListing", brivel::bench::program_input, brivel::FileType::Mtx},
    {"BM_TapeListing", brivel::bench::tape_input, brivel::FileType::Mtx},
    {"BM_WholeTape", brivel::bench::tape_input, brivel::FileType::Mtx, false, true},
};

void list_whole(benchmark::State& state, const WholeRun& run) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const ByteVector file = run.input(size);
    brivel::options.disassemble_code = run.disassemble_code;
    brivel::options.whole_tape = run.whole_tape;
    brivel::OutputCapture capture;
    for (auto _ : state) {
        capture.clear();
        brivel::InputFile input = brivel::input_from_memory(file);
        brivel::list_file(input, run.type, brivel::kDefaultSystop);
        benchmark::DoNotOptimize(capture.text().data());
    }
    brivel::options = brivel::Options{};
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

const bool kRegistered = [] {
    for (const WholeRun& run : kRuns) {
        auto* bench = benchmark::RegisterBenchmark(run.name, list_whole, run);
        for (std::size_t size : brivel::bench::kSizes) bench->Arg(static_cast<std::int64_t>(size));
    }
    return true;
}();

}  // namespace

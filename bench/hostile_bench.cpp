// The hostile files (tests/fixture/hostile_files.h) listed in memory under
// the options they were made against, at 16 KiB, 64 KiB and 1 MiB: the
// emulation takes no more than its budget's time and the rest grows
// linearly. (16 MiB is timed on brivel itself, BENCHMARKS.md.)
#include <benchmark/benchmark.h>

#include <string>

#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"
#include "driver/run_sequence.h"
#include "hostile_inputs.h"

namespace {

void list_hostile(benchmark::State& state, const brivel::bench::HostileFile& file, bool disassemble) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const brivel::test::ByteVector bytes = file.make(size);
    const bool code_file = std::string(file.type) == "run";
    brivel::options.disassemble_code = disassemble || code_file;
    brivel::options.whole_tape = !code_file;
    brivel::OutputCapture capture;
    for (auto _ : state) {
        capture.clear();
        brivel::InputFile input = brivel::input_from_memory(bytes);
        brivel::list_file(input, code_file ? brivel::FileType::Run : brivel::FileType::Mtx, brivel::kDefaultSystop);
        benchmark::DoNotOptimize(capture.text().data());
    }
    brivel::options = brivel::Options{};
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

const bool kRegistered = [] {
    for (const brivel::bench::HostileFile& file : brivel::bench::hostile_files()) {
        const bool code_file = std::string(file.type) == "run";
        for (bool disassemble : {false, true}) {
            if (code_file && !disassemble) continue;
            const std::string name = std::string("BM_Hostile/") + file.name + (code_file ? "/-rD" : disassemble ? "/-TD" : "/-T");
            auto* bench = benchmark::RegisterBenchmark(name.c_str(), list_hostile, file, disassemble);
            for (std::size_t size : brivel::bench::kHostileSizes) {
                if (size <= (std::size_t{1} << 20)) bench->Arg(static_cast<std::int64_t>(size));
            }
            bench->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace

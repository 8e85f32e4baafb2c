// A whole .run listing in memory, at the three sizes that the comparison
// with xxd uses: the cost must grow linearly with the code length.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "common/input_file.h"
#include "common/output.h"
#include "driver/run_sequence.h"

namespace {

void BM_RunListing(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const brivel::bench::ByteVector file = brivel::bench::run_input(size);
    brivel::OutputCapture capture;
    for (auto _ : state) {
        capture.clear();
        brivel::InputFile input = brivel::input_from_memory(file);
        brivel::list_file(input, brivel::FileType::Run, brivel::kDefaultSystop);
        benchmark::DoNotOptimize(capture.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_RunListing)->Arg(4096)->Arg(16384)->Arg(65535);

}  // namespace

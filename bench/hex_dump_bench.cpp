// The dump that lists every .run file and the rest of every image.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/hex_dump.h"
#include "common/output.h"

namespace {

void BM_HexDump64KiB(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(65535);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    brivel::OutputCapture capture;
    for (auto _ : state) {
        capture.clear();
        brivel::Region walk(bytes, 0);
        brivel::hex_dump("Remaining File Dump:", walk, 65535);
        benchmark::DoNotOptimize(capture.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65535);
}
BENCHMARK(BM_HexDump64KiB);

}  // namespace

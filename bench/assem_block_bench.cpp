// Listing one ASSEM block that fills a BASIC line: code with thousands of
// labels, named numbers and comments. The time should grow linearly with
// the line: 4, 16 and 64 KiB.
#include <benchmark/benchmark.h>

#include <vector>

#include "assem/assem_block.h"
#include "bench_inputs.h"
#include "common/output.h"
#include "fixture/assem_block.h"

namespace {

using brivel::test::ByteVector;

// The line buffer as the BASIC lister holds it: line number, CODE token,
// then the block, about line_size bytes in all. The block is the one that
// compare.py lists in a whole run (bench_inputs.cpp).
ByteVector block_line(std::size_t line_size) {
    ByteVector line{0x0A, 0x00, 0xC2};
    brivel::test::append(line, brivel::bench::large_assem_block(line_size).bytes());
    return line;
}

void BM_ListAssemBlock(benchmark::State& state) {
    ByteVector line = block_line(static_cast<std::size_t>(state.range(0)) * 1024 - 1);
    brivel::OutputCapture capture;
    for (auto _ : state) {
        capture.clear();
        brivel::Region walk(line, 0x4005, 3);
        brivel::list_assem_block(walk);
        benchmark::DoNotOptimize(capture.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(line.size()));
    state.counters["line_bytes"] = static_cast<double>(line.size());
    std::uint16_t code_size = static_cast<std::uint16_t>(line[3] | (line[4] << 8));
    state.counters["code_bytes"] = code_size;
}
BENCHMARK(BM_ListAssemBlock)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

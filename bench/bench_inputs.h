// The inputs of the benchmarks, built from the test fixtures: the Google
// benchmarks and the side-by-side comparison (compare.py, through
// brivel_bench_inputs) list exactly the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fixture/mtx_builder.h"

namespace brivel::bench {

using test::ByteVector;

// Where the code of the benchmark files is loaded on the MTX.
constexpr std::uint16_t kCodeBase = 0x8000;

// The sizes the comparison grows through: 4, 16 and 64 KiB (a .run file
// holds at most 65535 code bytes).
constexpr std::size_t kSizes[] = {4096, 16384, 65535};

// Code-like bytes: a fixed pseudo-random sequence, the same on every machine.
ByteVector code_bytes(std::size_t size);

// A .run file holding code_bytes(size) at kCodeBase.
ByteVector run_input(std::size_t size);

// An .mtx file whose variable area holds about size bytes (at most 65535):
// numbers, strings, numeric and string arrays in groups of eight, with names
// of three characters and values that are not zero, so that every variable
// and element is listed. The variable area starts low in memory (VARNAM
// 0x0010) so that a large one still ends below 0x10000.
ByteVector variables_input(std::size_t size);

// "4k", "16k", "64k": the size's name in file names.
std::string size_name(std::size_t size);

}  // namespace brivel::bench

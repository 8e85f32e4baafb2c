// The hostile files of the benchmarks (tests/fixture/hostile_files.h), by
// name, with the options each is worst under: the Google benchmarks and
// brivel_hostile_inputs (which writes them for timing brivel itself) take
// them from here.
#pragma once

#include <cstddef>
#include <span>

#include "fixture/hostile_files.h"

namespace brivel::bench {

struct HostileFile {
    const char* name;  // also the stem of the written file
    const char* type;  // "mtx" or "run"
    test::ByteVector (*make)(std::size_t size);
};

std::span<const HostileFile> hostile_files();

// The sizes the worst cases are measured at: 16 KiB, 64 KiB, 1 MiB and
// 16 MiB, -T's cap on what it holds.
constexpr std::size_t kHostileSizes[] = {std::size_t{16} << 10, std::size_t{64} << 10, std::size_t{1} << 20,
                                         std::size_t{16} << 20};

}  // namespace brivel::bench

// The inputs of the benchmarks, built from the test fixtures: the Google
// benchmarks and the side-by-side comparison (compare.py, through
// brivel_bench_inputs) list exactly the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fixture/assem_block.h"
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

// An ASSEM block whose BASIC line (length word, line number, CODE token and
// block) is about line_size bytes: Z80 code in units of 34 bytes, each with
// a label used by a CALL, a JR and a word load, a named number or a comment,
// and every eighth a data item; thousands of symbols in a large block.
test::AssemBlock large_assem_block(std::size_t line_size);

// Where the BASIC program of assem_input starts: low, so that a line of
// nearly 64 KiB still ends below 0x10000, but not 0, which is a BASBOT
// that only a list-protected program leaves.
constexpr std::uint16_t kAssemBasbot = 0x0001;
// The MTX address of the block's first code byte: after the line's length
// word, line number, CODE token and code size word.
constexpr std::uint16_t kAssemCodeBase = kAssemBasbot + 7;

// An .mtx file whose BASIC program is line 10 holding large_assem_block.
ByteVector assem_input(std::size_t line_size);

// An .mtx file that loads the rest of itself: its one line is an ASSEM
// block that reads three blocks from the tape (one to 0x8000, one to
// 0x4100, one to 0xC100), and the tape after the save holds them, a few
// bytes less than size in all (at most 65535): code_bytes in three.
ByteVector tape_input(std::size_t size);

// An .mtx file whose BASIC program and Noddy pages together take about size
// bytes (three quarters program, one quarter pages; at most 0xFE00 in all):
// lines of keywords, names, numbers and strings, and pages of text with
// runs of spaces. The program starts at 0x0100 so that it fits below
// 0x10000 with its pages.
ByteVector program_input(std::size_t size);

// "4k", "16k", "64k": the size's name in file names.
std::string size_name(std::size_t size);

}  // namespace brivel::bench

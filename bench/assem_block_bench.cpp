// Listing one ASSEM block that fills a BASIC line: code with thousands of
// labels, named numbers and comments. The time should grow linearly with
// the line: 4, 16 and 64 KiB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assem/assem_block.h"
#include "assem/symbol_table.h"
#include "driver/output.h"
#include "fixture/assem_block.h"

namespace {

using brivel::test::AssemBlock;
using brivel::test::ByteVector;

// The line buffer as the BASIC lister holds it: line number, CODE token,
// then the block, about line_size bytes in all.
ByteVector block_line(std::size_t line_size) {
    ByteVector code;
    AssemBlock symbols;
    std::size_t table_size = 0;
    int unit = 0;
    // One unit: 34 code bytes, a label referenced by a CALL, a JR and a
    // word load, a named number or a comment, now and then a data item.
    while (3 + 2 + code.size() + table_size + 120 < line_size) {
        auto at = static_cast<std::uint16_t>(code.size());
        std::string name = "L";
        name += std::to_string(unit);
        ByteVector instructions = {0x21, 0x34, 0x12,        // LD HL,nn       +0
                                   0x3E, 0x05,              // LD A,n         +3
                                   0xDD, 0x36, 0x05, 0x0A,  // LD (IX+d),n    +5
                                   0xCD, 0x00, 0x80,        // CALL nn        +9
                                   0x7E, 0x23,              // LD A,(HL); INC HL
                                   0xED, 0xB0,              // LDIR
                                   0xFD, 0xCB, 0xFE, 0x46,  // BIT 0,(IY-2)
                                   0x18, 0xEA,              // JR back to the unit's start  +20
                                   0x41, 0x86, 0x0E, 0x07, 0xD3, 0x10,  // LD B,C; ADD A,(HL); LD C,n; OUT (n),A
                                   0xCB, 0x3F, 0xDD, 0xE5, 0x08, 0xC9};  // SRL A; PUSH IX; EX AF,AF'; RET
        brivel::test::append(code, instructions);
        symbols.label(at, name, {}, {static_cast<std::uint16_t>(at + 1), static_cast<std::uint16_t>(at + 10)},
                      {static_cast<std::uint16_t>(at + 21)});
        if (unit % 2 == 0) {
            std::string number = "N";
            number += std::to_string(unit);
            symbols.number(number, {static_cast<std::uint16_t>(at + 4), static_cast<std::uint16_t>(at + 8)});
        } else {
            symbols.comment(static_cast<std::uint16_t>(at + 12), "copy  block");
        }
        if (unit % 8 == 0) {
            auto data_at = static_cast<std::uint16_t>(code.size());
            brivel::test::append(code, {0x48, 0x49, 0x00, 0x00, 0x00, 0x00});
            symbols.db(data_at, 6, {"\"HI\"", "0", "0", "0", "0"});
        }
        table_size = symbols.table().size();
        ++unit;
    }
    symbols.end();
    ByteVector line{0x0A, 0x00, 0xC2};
    AssemBlock block = symbols;
    ByteVector after_token;
    brivel::test::put_word(after_token, static_cast<std::uint16_t>(code.size()));
    brivel::test::append(after_token, code);
    brivel::test::append(after_token, symbols.table());
    brivel::test::append(line, after_token);
    return line;
}

void BM_ListAssemBlock(benchmark::State& state) {
    ByteVector line = block_line(static_cast<std::size_t>(state.range(0)) * 1024 - 1);
    brivel::OutputCapture capture;
    for (auto _ : state) {
        capture.clear();
        std::uint16_t index = 3;
        std::uint16_t cursor = 0x4005;
        int remaining = static_cast<int>(line.size()) - 3;
        brivel::list_assem_block(line, index, cursor, remaining);
        benchmark::DoNotOptimize(capture.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(line.size()));
    state.counters["line_bytes"] = static_cast<double>(line.size());
    std::uint16_t code_size = static_cast<std::uint16_t>(line[3] | (line[4] << 8));
    state.counters["code_bytes"] = code_size;
}
BENCHMARK(BM_ListAssemBlock)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// What the decoder's queries would cost as plain walks of the table: four
// walks per instruction, for comparison with the index.
void BM_PlainWalkQueries(benchmark::State& state) {
    ByteVector line = block_line(static_cast<std::size_t>(state.range(0)) * 1024 - 1);
    std::uint16_t code_size = static_cast<std::uint16_t>(line[3] | (line[4] << 8));
    brivel::Bytes table = brivel::Bytes(line).subspan(5 + code_size);
    std::string out;
    for (auto _ : state) {
        for (std::uint16_t offset = 0; offset < code_size; offset += 4) {
            for (auto mode : {brivel::LookupMode::Comment, brivel::LookupMode::Label, brivel::LookupMode::Data,
                              brivel::LookupMode::Word}) {
                brivel::lookup_symbol(mode, out, table, static_cast<std::uint16_t>(table.size()), offset);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainWalkQueries)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

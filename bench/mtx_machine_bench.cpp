// The emulated MTX: instructions a second, and the worst case a save's
// loaders can cost, every run at its budget.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "mtx/loader_run.h"

namespace {

// A loop that never ends: JR to itself.
const std::vector<std::uint8_t> kSpin = {0x18, 0xFE};

// A loop that never ends either, of the kind an unpacker runs: a block
// move, a count, arithmetic through (HL) and a DJNZ.
const std::vector<std::uint8_t> kBusy = {
    0x21, 0x00, 0x90,        // again: LD HL,9000h
    0x11, 0x00, 0xA0,        //        LD DE,0A000h
    0x01, 0x10, 0x00,        //        LD BC,16
    0xED, 0xB0,              //        LDIR
    0x06, 0x10,              //        LD B,16
    0x7E,                    // next:  LD A,(HL)
    0xC6, 0x03,              //        ADD A,3
    0x77,                    //        LD (HL),A
    0x23,                    //        INC HL
    0x10, 0xF9,              //        DJNZ next
    0xC3, 0x00, 0x80,        //        JP again
};

void run_at_budget(benchmark::State& state, const std::vector<std::uint8_t>& code, std::size_t blocks) {
    std::vector<brivel::RunEntry> entries(blocks, brivel::RunEntry{0x8000, 0});
    brivel::LoaderSettings settings;
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        auto machine = std::make_unique<brivel::MtxMachine>();
        brivel::set_up_tape_start(*machine, brivel::MtxModel::Mtx512, 0xFB4B);
        machine->load(0x8000, code);
        brivel::Tape tape;
        for (const brivel::CodeRun& run : brivel::run_loaders(*machine, tape, entries, settings)) {
            instructions += run.instructions;
        }
        benchmark::DoNotOptimize(machine->ram().data());
    }
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

// One block at its budget (budgets.h).
void BM_SpinOneBlock(benchmark::State& state) { run_at_budget(state, kSpin, 1); }
void BM_BusyOneBlock(benchmark::State& state) { run_at_budget(state, kBusy, 1); }
// Three blocks at their budgets: more than the whole file's, the worst case.
void BM_SpinWorstCase(benchmark::State& state) { run_at_budget(state, kSpin, 3); }
void BM_BusyWorstCase(benchmark::State& state) { run_at_budget(state, kBusy, 3); }
// What -T costs on a 64 KiB tape whose loader reads three blocks: a fresh
// machine, the loader's few instructions and the blocks' bytes put into
// memory. The run stops once the tape is used up.
void BM_ThreeBlockLoader64KiB(benchmark::State& state) {
    const std::vector<std::uint8_t> loader = {
        0x3E, 0x01,        // LD A,1
        0x32, 0x68, 0xFD,  // LD (0FD68h),A
        0x21, 0x00, 0x40,  // LD HL,4000h
        0x11, 0x00, 0x40,  // LD DE,4000h
        0xCD, 0xAE, 0x0A,  // CALL 0AAEh
        0x21, 0x00, 0x80,  // LD HL,8000h
        0x11, 0x00, 0x40,  // LD DE,4000h
        0xCD, 0xAE, 0x0A,  // CALL 0AAEh
        0x21, 0x00, 0xC0,  // LD HL,0C000h
        0x11, 0x00, 0x30,  // LD DE,3000h
        0xCD, 0xAE, 0x0A,  // CALL 0AAEh
        0xC3, 0x00, 0x40,  // JP 4000h
    };
    std::vector<std::uint8_t> tape_bytes(0x4000 + 0x4000 + 0x3000);
    for (std::size_t i = 0; i < tape_bytes.size(); ++i) tape_bytes[i] = static_cast<std::uint8_t>(i * 7);
    const brivel::RunEntry entries[] = {{0xF000, 0}};
    brivel::LoaderSettings settings;
    settings.stop_when_tape_used_up = true;
    for (auto _ : state) {
        auto machine = std::make_unique<brivel::MtxMachine>();
        machine->load(0xF000, loader);
        brivel::Tape tape(tape_bytes, 0);
        benchmark::DoNotOptimize(brivel::run_loaders(*machine, tape, entries, settings).size());
        benchmark::DoNotOptimize(machine->ram().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tape_bytes.size()));
}
BENCHMARK(BM_ThreeBlockLoader64KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpinOneBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyOneBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpinWorstCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyWorstCase)->Unit(benchmark::kMillisecond);

}  // namespace

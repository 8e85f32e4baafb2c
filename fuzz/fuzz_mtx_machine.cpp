// The emulated MTX alone: any code, run from any of its bytes, on any tape.
//
//   byte 0     bit 0: runs stop once the tape is used up
//              bits 1-2: the number of ASSEM blocks run, less one
//              bit 3: the MTX as a code file starts on it (a cold-started
//              MTX512), else as a tape's code does; bit 4: a tape saved
//              on an MTX500
//   bytes 1-2  the length of the code, low byte first (at most what follows)
//   bytes 3-6  where each block starts: an offset into the code
//   the rest   the code, put at 0x8000, then the tape
//
// Besides the sanitizers it checks that every run ends within its budget and
// all of them within the total, that a tape's run that returned went back
// into BASIC where its stack said (or to the restart), that each call of the
// tape routine takes the bytes right after the one before and none past the
// tape's end, and that once the tape is used up with the setting on, every
// later run stops at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "mtx/loader_run.h"
#include "mtx/start_state.h"

#include "fuzz_checks.h"

namespace {

using brivel::fuzz::fail;

constexpr std::size_t kSettingsSize = 7;
constexpr std::uint16_t kCodeBase = 0x8000;
constexpr std::uint64_t kTapeOffset = 0x1000;
constexpr std::uint16_t kSystop = 0xFB4B;
// Where a return from a tape's code goes: BASIC, from the stack at 0xFD3A.
constexpr std::uint16_t kBackIntoBasic = 0x00F0;

void check_tape(const brivel::Tape& tape, std::size_t tape_size) {
    std::uint64_t next = kTapeOffset;
    for (const brivel::TapeCall& call : tape.calls()) {
        if (call.file_offset != next) fail("a block does not start where the one before ended");
        if (call.taken > call.requested) fail("a block took more than it asked for");
        if (call.kind == brivel::TapeCallKind::Save && call.taken != 0) fail("a SAVE took bytes");
        next += call.taken;
        if (next > kTapeOffset + tape_size) fail("a block runs past the tape's end");
    }
    if (tape.position() != next) fail("the tape stands elsewhere than after its last block");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSettingsSize) return 0;
    const std::size_t rest = size - kSettingsSize;
    std::size_t code_size = static_cast<std::size_t>(data[1] | (data[2] << 8));
    if (code_size > rest) code_size = rest;
    const brivel::Bytes code(data + kSettingsSize, code_size);
    const brivel::Bytes tape_bytes(data + kSettingsSize + code_size, rest - code_size);

    brivel::LoaderSettings settings;
    settings.stop_when_tape_used_up = (data[0] & 1) != 0;
    // The limits of a listing, scaled down so that an input runs in a
    // millisecond or two; the way they are kept is the same.
    settings.budget_per_run = 20'000;
    settings.budget_total = 50'000;
    std::vector<brivel::RunEntry> entries;
    const std::size_t blocks = 1 + ((data[0] >> 1) & 3);
    for (std::size_t i = 0; i < blocks; ++i) {
        const std::size_t offset = code_size == 0 ? 0 : data[3 + i] % code_size;
        entries.push_back({static_cast<std::uint16_t>(kCodeBase + offset), 0});
    }

    settings.code_file = (data[0] & 8) != 0;
    auto machine = std::make_unique<brivel::MtxMachine>();
    brivel::set_up_tape_start(*machine, brivel::MtxModel::Mtx512, 0xFB4B);
    machine->load(kCodeBase, code);
    if (settings.code_file) {
        brivel::set_up_code_file_start(*machine);
    } else {
        const auto model = (data[0] & 0x10) != 0 ? brivel::MtxModel::Mtx500 : brivel::MtxModel::Mtx512;
        brivel::set_up_tape_start(*machine, model, kSystop);
    }
    brivel::Tape tape(tape_bytes, kTapeOffset);
    const std::vector<brivel::CodeRun> runs = brivel::run_loaders(*machine, tape, entries, settings);

    if (runs.size() != entries.size()) fail("not one run per block");
    std::uint64_t total = 0;
    bool stopped = false;
    for (const brivel::CodeRun& run : runs) {
        if (run.instructions > settings.budget_per_run) fail("a run went past its budget");
        total += run.instructions;
        if (!settings.code_file && run.end == brivel::RunEnd::Returned && run.stopped_at != kBackIntoBasic &&
            run.stopped_at != brivel::kRestartAddress) {
            fail("a tape's run returned elsewhere than into BASIC");
        }
        if (stopped && (run.end != brivel::RunEnd::TapeUsedUp || run.instructions != 0)) {
            fail("a run went on after the tape was used up");
        }
        if (run.end == brivel::RunEnd::TapeUsedUp) {
            if (!settings.stop_when_tape_used_up || !tape.used_up()) fail("a run stopped for a tape not used up");
            stopped = true;
        }
    }
    if (total > settings.budget_total) fail("the runs went past the total budget");
    check_tape(tape, tape_bytes.size());
    return 0;
}

// Runs a save's machine code on the emulated MTX as BASIC would enter it,
// so that the loaders among them read the rest of the tape; and a code
// file's code as the MTX enters it.
//
// The machine starts where a real MTX is when a program's own code starts
// (start_state.h): for a tape, the save's system variables with the RAM
// above SYSTOP as the ROM keeps it while a LOAD is in progress ((0xFD68) =
// 1), the hooks and the IM 2 table; for a code file, the system variables
// of a cold-started MTX512. The CTC's channel 0 interrupts every 32,000
// T-states, as the ROM sets it up.
//
// Each entry runs in turn, from the address BASIC enters (an ASSEM block's
// first code byte, USR's argument, the USER hook), in ROM mode with the
// registers as BASIC leaves them and its return stack at 0xFD3A; memory and
// the devices carry over from run to run. A run ends when the code goes
// back into the ROM where the stack said it would (BASIC goes on with its
// next statement) or to 0x0000 (a restart), on a HALT with no interrupt to
// come, or at its budget; with stop_when_tape_used_up as soon as the tape
// is used up, which then ends every run after it at once too; and once the
// tape is used up, all runs together take at most budget_after_tape more.
// Code that jumps into what it has loaded runs on, so loaders in several
// stages are followed.
//
// A call into the ROM (rom_calls.h) counts as its work (budgets.h).
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "mtx/budgets.h"
#include "mtx/mtx_machine.h"
#include "mtx/run_record.h"
#include "mtx/start_state.h"
#include "mtx/tape.h"

namespace brivel {

// A restart: a jump to it ends a run, as BASIC's own return does.
constexpr std::uint16_t kRestartAddress = 0x0000;

struct LoaderSettings {
    std::uint32_t budget_per_run = kTapeBudgetPerBlock;
    std::uint32_t budget_total = kTapeBudgetTotal;
    std::uint32_t budget_after_tape = std::numeric_limits<std::uint32_t>::max();
    bool stop_when_tape_used_up = false;
    // The entries are a code file's base, entered with a cold-started
    // MTX512's registers, not BASIC's.
    bool code_file = false;
};

// Where BASIC enters machine code, and the number of the line that does.
struct RunEntry {
    std::uint16_t address = 0;
    std::uint16_t line = 0;
};

// The MTX's own state as a tape's code starts, over a save whose system
// variables reach up to systop, on model; and as a code file's starts.
void set_up_tape_start(MtxMachine& machine, MtxModel model, std::uint16_t systop);
void set_up_code_file_start(MtxMachine& machine);

// Runs entries, in that order, on machine (which holds the save) and tape.
// Returns one CodeRun per entry; the tape holds the calls of its routine,
// the machine the memory and the maps of what ran and what was written. No
// run takes more than its budget, nor all of them more than budget_total.
std::vector<CodeRun> run_loaders(MtxMachine& machine, Tape& tape, std::span<const RunEntry> entries,
                                 const LoaderSettings& settings);

// The whole run of a save, as the driver starts it: a machine that holds
// the save's pieces as its LOAD put them and the MTX's own state
// (set_up_tape_start), the tape from tape_offset in the file, the entries
// run as above; the record of it all.
MtxRun run_save(std::span<const HeldBytes> save, MtxModel model, std::uint16_t systop, Bytes tape,
                std::uint64_t tape_offset, std::span<const RunEntry> entries, const LoaderSettings& settings);

}  // namespace brivel

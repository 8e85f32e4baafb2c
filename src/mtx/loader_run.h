// Runs a save's ASSEM blocks on the emulated MTX, as BASIC would call them,
// so that the loaders among them read the rest of the tape.
//
// Each block runs in turn from its first code byte. BASIC calls it with the
// ROM in place, so each run starts in ROM mode, with every register 0 (the
// registers do not carry over from the run before, which BASIC would have
// used as it liked in between) and SP just below stack_top, where a return
// address has been pushed. Memory carries over from run to run. A run ends
// when the code reaches that return address (by a RET, or by a jump to
// 0x0000, which on the MTX is a restart), executes HALT or has run its
// budget; or, with stop_when_tape_used_up, as soon as the tape is used up,
// which then ends every run after it at once too. Code that jumps into
// what it has loaded runs on, so loaders in several stages are followed.
//
// A call into the ROM (rom_calls.h) counts as its work (budgets.h).
//
// In use, for a save whose system variables start at image_start:
//   const HeldBytes save[] = {{image_start, system_variables},
//                             {origin, program_area}, {VARNAM, variables}};
//   LoaderSettings settings;
//   settings.stack_top = image_start;
//   settings.stop_when_tape_used_up = true;          // -T alone
//   MtxRun run = run_save(save, rest_of_file, its_file_offset, assem_entries, settings);
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "mtx/budgets.h"
#include "mtx/mtx_machine.h"
#include "mtx/run_record.h"
#include "mtx/tape.h"

namespace brivel {

// The return address pushed for each run. In ROM mode it is the ROM's
// restart; in all-RAM mode, CP/M's warm start. Reaching it ends the run.
constexpr std::uint16_t kLoaderReturnAddress = 0x0000;

struct LoaderSettings {
    std::uint16_t stack_top = 0;  // image_start: the stack grows down from just below it
    std::uint32_t budget_per_run = kTapeBudgetPerBlock;
    std::uint32_t budget_total = kTapeBudgetTotal;
    bool stop_when_tape_used_up = false;
};

// Runs the blocks whose first code bytes are at entries, in that order, on
// machine (which holds the save) and tape. Returns one CodeRun per entry;
// the tape holds the calls of its routine, the machine the memory and the
// maps of what ran and what was written. No run takes more than its
// budget, nor all of them more than budget_total.
std::vector<CodeRun> run_loaders(MtxMachine& machine, Tape& tape, std::span<const std::uint16_t> entries,
                                   const LoaderSettings& settings);

// The whole run of a save, as the driver starts it: a machine that holds
// the save's pieces as its LOAD put them, the tape from tape_offset in the
// file, the blocks at entries run as above; the record of it all.
MtxRun run_save(std::span<const HeldBytes> save, Bytes tape, std::uint64_t tape_offset,
                std::span<const std::uint16_t> entries, const LoaderSettings& settings);

}  // namespace brivel

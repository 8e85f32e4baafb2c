// The real MTX run with the user's ROMs (rom_images.h): an MTX512 of 64 KiB
// (an MTX500 of 32 KiB for a save made on one) boots from 0x0000, and brivel
// types on its keyboard as a user would. Nothing of the ROM is stood in
// for but the tape routine at 0x0AAE, which is trapped as on the stand-in
// machine (rom_calls.h), so that the ROM's own LOADs, of the save and of
// later saves, go through it too, and leaves what the ROM's routine leaves.
//
// A save: once BASIC sits at its prompt (prompt_watch.h) brivel types
// LOAD "" and RETURN; the ROM reads the tape from the save's header on. When
// BASIC is back at its prompt with the tape not used up (a program that
// does not run itself), RUN and RETURN; nothing else. The run ends when the
// tape is used up (at once with stop_when_tape_used_up, else once the
// program has gone on for kRomRunAfterTape more), when BASIC sits at its
// prompt with nothing left to type, on a HALT with no interrupt to come, or
// at the budget. The save's own blocks, which the ROM's LOAD reads first,
// count as the file's bytes and are no tape calls of the record's: its
// tape_calls are those after them, as on the stand-in machine.
//
// A code file: at the ROM's first keyboard read (BASIC's prompt, after the
// boot) the code is put in memory at its base and entered there as the
// emulators' RUN loader does, with the registers a real MTX has then
// (start_state.h), and runs until BASIC sits at its prompt again, it halts
// for good, or its budget of instructions is spent.
//
// A halted CPU waits for its next interrupt in no time. The record holds one
// CodeRun, entered where the program's own code first ran.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/bytes.h"
#include "mtx/budgets.h"
#include "mtx/rom_images.h"
#include "mtx/run_record.h"
#include "mtx/start_state.h"

namespace brivel {

struct RomRunSettings {
    std::uint64_t budget_tstates = kRomRunBudget;
    bool stop_when_tape_used_up = false;
};

// tape: the bytes the ROM's LOAD reads, the save's own_length bytes first;
// its byte k is at file offset first_offset + k (modulo 2^64: where the
// save's header is not the 18 bytes a LOAD reads, the own part is not the
// file's bytes one for one, but no listed call starts in it).
MtxRun run_save_with_roms(const MtxRoms& roms, MtxModel model, Bytes tape, std::uint64_t first_offset,
                          std::size_t own_length, const RomRunSettings& settings = {});

MtxRun run_code_file_with_roms(const MtxRoms& roms, Bytes code, std::uint16_t base,
                               std::uint32_t budget = kCodeFileBudget);

}  // namespace brivel

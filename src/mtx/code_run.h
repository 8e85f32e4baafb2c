// Runs a code file on the emulated MTX as the MTX enters it: the code in
// memory at its base over the system variables of a cold-started MTX512,
// the CPU started there in ROM mode with the registers a real MTX has then
// (start_state.h), for the listing to see which bytes run as instructions
// and which the code writes.
#pragma once

#include <cstdint>

#include "common/bytes.h"
#include "mtx/budgets.h"
#include "mtx/mtx_machine.h"
#include "mtx/run_record.h"

namespace brivel {

// Puts code into machine's memory at base and runs it from base, with no
// tape, until it returns into the ROM, halts with no interrupt to come or
// has run budget instructions. Code under the ROM (a base below 0x4000) is
// not in memory, as on the MTX in ROM mode: the run then ends at once.
CodeRun run_code_file(MtxMachine& machine, Bytes code, std::uint16_t base, std::uint32_t budget = kCodeFileBudget);

// The same on a machine of its own, and the record of the run.
MtxRun run_code_file(Bytes code, std::uint16_t base, std::uint32_t budget = kCodeFileBudget);

}  // namespace brivel

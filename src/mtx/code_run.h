// Runs a code file on the emulated MTX as its loader leaves it: the code in
// memory at its base, the CPU started there in ROM mode, for the listing to
// see which bytes run as instructions and which the code writes.
#pragma once

#include <cstdint>

#include "common/bytes.h"
#include "mtx/budgets.h"
#include "mtx/loader_run.h"
#include "mtx/mtx_machine.h"

namespace brivel {

// Puts code into machine's memory at base and runs it from base, with no
// tape, until it returns, halts or has run budget instructions. The return
// address that ends the run sits just below the top of memory, or just
// below the code where the code reaches into the top 256 bytes. Code under
// the ROM (a base below 0x4000) is not in memory, as on the MTX in ROM
// mode: the run then ends at once.
LoaderRun run_code_file(MtxMachine& machine, Bytes code, std::uint16_t base, std::uint32_t budget = kCodeFileBudget);

}  // namespace brivel

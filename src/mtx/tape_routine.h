// What stands in for the OS ROM's tape routine at 0x0AAE, as the MTX
// emulators patch it: HL holds the address of one block and DE its length.
//   (0xFD68) == 0:                  SAVE; nothing is read.
//   else (0xFD67) != 0:             VERIFY; the next DE bytes of the tape
//                                   are used up and compared with memory.
//   else:                           LOAD; the next DE bytes of the tape are
//                                   written to memory from HL on.
// A call that asks for more than the tape holds takes what is left; one
// that asks for 0 bytes takes none (the ROM's loop might read 65,536; the
// emulators read nothing). Every call is recorded on the tape (tape.h). The
// routine
// changes no register: what the ROM leaves in them is not known here.
#pragma once

#include <cstdint>

#include "mtx/mtx_machine.h"
#include "mtx/tape.h"

namespace brivel {

constexpr std::uint16_t kTapeRoutine = 0x0AAE;
constexpr std::uint16_t kTapeSaveFlag = 0xFD68;    // 0: SAVE
constexpr std::uint16_t kTapeVerifyFlag = 0xFD67;  // not 0: VERIFY

// Does the routine's work on machine and tape, for the instruction at
// caller; registers and the stack are left as they are (returning is the
// caller's part). A LOAD writes as the CPU does, wrapping past 0xFFFF and
// not under the ROM, and its bytes count as the file's, as the block the
// call reads, not as written by the running code. Returns the bytes it took from the tape (loaded or
// verified): what the call costs its run (budgets.h).
std::uint16_t run_tape_routine(MtxMachine& machine, Tape& tape, std::uint16_t caller);

}  // namespace brivel

// What stands in for the MTX's ROM, which brivel does not have. In ROM mode
// a call or jump to 0x0000-0x3FFF returns at once, as if the routine had
// done nothing: it pops its return address, as a RET does. Three places do
// more:
//   0x0AAE, the tape routine (tape_routine.h), which then returns;
//   RST 0x10, screen output, which returns past the control bytes and
//     characters that follow the RST: control bytes are read while the one
//     just read has bit 5 set, and one from 0x80 to 0xBF is followed by
//     (byte AND 0x1F) characters;
//   RST 0x28, which returns past the one byte that follows it.
// Each call costs the budget of its run one instruction, and
// kRomInstructionsPerByte more for every byte the routine reads or writes
// (budgets.h).
#pragma once

#include <cstdint>

#include "mtx/mtx_machine.h"
#include "mtx/tape.h"

namespace brivel {

constexpr std::uint16_t kRestartScreenOutput = 0x0010;
constexpr std::uint16_t kRestartRoutineNumber = 0x0028;

// The number of bytes that follow a RST 0x10 at after - 1, as the ROM reads
// them. Stops once it has kScreenOutputBytesLimit: a chain that never ends
// would print for ever on the MTX.
std::uint32_t screen_output_bytes(const MtxMachine& machine, std::uint16_t after);

// Does what the ROM routine at the CPU's PC does (in ROM mode, PC below
// 0x4000) and returns from it. caller is the instruction that reached it.
// Returns what the call cost, in instructions: one, and
// kRomInstructionsPerByte for each byte the routine read or wrote.
std::uint32_t return_from_rom(MtxMachine& machine, Tape& tape, std::uint16_t caller);

}  // namespace brivel

// What stands in for the MTX's ROM, which brivel does not have. In ROM mode
// a call or jump to 0x0000-0x3FFF returns at once, as if the routine had
// done nothing: it pops its return address, as a RET does. These places do
// what the real ROM's routines are measured to do for a program, as seen
// from outside:
//   0x0AAE, the tape routine (tape_routine.h); after a LOAD or a VERIFY it
//     leaves A = 0x7D, F = 0x44, B = 0, C the last byte read, DE = 0,
//     HL = the address past the block, IX = 0xFD60, (0xFFF2) = (0xFFF6) =
//     0x0A53 and the CTC set up again as the ROM keeps it;
//   RST 0x10, screen output, which returns past the control bytes and
//     characters that follow the RST (screen_output_bytes);
//   RST 0x28, which returns past the one byte that follows it, through the
//     hook at 0xFD54 when that byte is below 0x40;
//   RST 0x08, which reads the word at (HL) into DE and adds 2 to HL;
//   RST 0x38, which jumps to the hook at 0xFD4E;
//   0x0079, the keyboard read, which calls the hook at 0xFD51 and then
//     returns A = 0 (no key is ever pressed), F = Z;
//   an interrupt whose vector leads into the ROM: the ROM's handler toggles
//     bit 7 of 0xFD5E, on every second interrupt calls the hook at 0xFA98
//     when bits 4-6 of 0xFD5E ask for it, then returns with interrupts on
//     (RETI).
// Each call costs the budget of its run one instruction, and
// kRomInstructionsPerByte more for every byte the routine reads or writes
// (budgets.h); the interrupt handler what the ROM's own takes.
#pragma once

#include <cstdint>

#include "mtx/mtx_machine.h"
#include "mtx/tape.h"
#include "z80/mtx_restarts.h"

namespace brivel {

// The number of bytes that follow a RST 0x10 at after - 1, as the ROM reads
// them. Stops once it has kScreenOutputBytesLimit: a chain that never ends
// would print for ever on the MTX.
std::uint32_t screen_output_bytes(const MtxMachine& machine, std::uint16_t after);

// Does what the ROM routine at the CPU's PC does (in ROM mode, PC below
// 0x4000) and returns from it, or goes on to the hook it calls. caller is
// the instruction that reached it; from_interrupt says that an interrupt
// did. Returns what the call cost, in instructions.
std::uint32_t return_from_rom(MtxMachine& machine, Tape& tape, std::uint16_t caller, bool from_interrupt = false);

// The tape routine at 0x0AAE (the CPU's PC), on the stand-in machine and on
// the real one, which traps it: does its work (tape_routine.h), leaves what
// the ROM's routine leaves after a LOAD or a VERIFY (above) and returns
// to the caller. Returns the bytes it took from the tape.
std::uint16_t trapped_tape_routine(MtxMachine& machine, Tape& tape, std::uint16_t caller);

// The ROM's setup of the CTC's channel 0 as the MTX's periodic interrupt,
// as it stands when a program starts and after each tape call.
void set_up_rom_interrupt(MtxMachine& machine);

}  // namespace brivel

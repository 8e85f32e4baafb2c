// What stands in for the MTX's ROM: returns, the restarts that take inline
// bytes, and the tape routine.
#include "mtx/rom_calls.h"

#include "mtx/budgets.h"
#include "mtx/tape_routine.h"

namespace brivel {

namespace {

bool is_text_control(std::uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }
bool another_control_follows(std::uint8_t byte) { return (byte & 0x20) != 0; }

}  // namespace

std::uint32_t screen_output_bytes(const MtxMachine& machine, std::uint16_t after) {
    std::uint32_t skipped = 0;
    while (skipped < kScreenOutputBytesLimit) {
        const std::uint8_t control = machine.read(static_cast<std::uint16_t>(after + skipped));
        std::uint32_t length = 1;
        if (is_text_control(control)) length += control & 0x1F;
        skipped += length;
        if (!another_control_follows(control)) break;
    }
    return skipped;
}

std::uint32_t return_from_rom(MtxMachine& machine, Tape& tape, std::uint16_t caller) {
    const std::uint16_t entry = machine.reg(Z80Register::PC);
    std::uint32_t bytes = 0;
    if (entry == kTapeRoutine) bytes = run_tape_routine(machine, tape, caller);
    std::uint16_t back = machine.pop();
    if (entry == kRestartScreenOutput) bytes = screen_output_bytes(machine, back);
    if (entry == kRestartRoutineNumber) bytes = 1;
    if (entry == kRestartScreenOutput || entry == kRestartRoutineNumber) back = static_cast<std::uint16_t>(back + bytes);
    machine.set_reg(Z80Register::PC, back);
    return 1 + bytes * kRomInstructionsPerByte;
}

}  // namespace brivel

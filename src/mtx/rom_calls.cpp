// What stands in for the MTX's ROM: returns, the restarts that take inline
// bytes, and the tape routine.
#include "mtx/rom_calls.h"

#include "mtx/tape_routine.h"

namespace brivel {

namespace {

constexpr std::uint32_t kInlineBytesLimit = 0x10000;

bool is_text_control(std::uint8_t byte) { return byte >= 0x80 && byte <= 0xBF; }
bool another_control_follows(std::uint8_t byte) { return (byte & 0x20) != 0; }

}  // namespace

std::uint16_t skip_screen_output_bytes(const MtxMachine& machine, std::uint16_t after) {
    std::uint32_t skipped = 0;
    while (skipped < kInlineBytesLimit) {
        const std::uint8_t control = machine.read(after);
        std::uint16_t length = 1;
        if (is_text_control(control)) length = static_cast<std::uint16_t>(length + (control & 0x1F));
        after = static_cast<std::uint16_t>(after + length);
        skipped += length;
        if (!another_control_follows(control)) break;
    }
    return after;
}

void return_from_rom(MtxMachine& machine, Tape& tape, std::uint16_t caller) {
    const std::uint16_t entry = machine.reg(Z80Register::PC);
    if (entry == kTapeRoutine) run_tape_routine(machine, tape, caller);
    std::uint16_t back = machine.pop();
    if (entry == kRestartScreenOutput) back = skip_screen_output_bytes(machine, back);
    if (entry == kRestartRoutineNumber) back = static_cast<std::uint16_t>(back + 1);
    machine.set_reg(Z80Register::PC, back);
}

}  // namespace brivel

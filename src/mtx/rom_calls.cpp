// What stands in for the MTX's ROM: returns, the restarts that take inline
// bytes, and the tape routine.
#include "mtx/rom_calls.h"

#include "mtx/budgets.h"
#include "mtx/start_state.h"
#include "mtx/tape_routine.h"

namespace brivel {

std::uint32_t screen_output_bytes(const MtxMachine& machine, std::uint16_t after) {
    std::uint32_t skipped = 0;
    while (skipped < kScreenOutputBytesLimit) {
        const std::uint8_t control = machine.read(static_cast<std::uint16_t>(after + skipped));
        skipped += screen_control_length(control);
        if (!another_control_follows(control)) break;
    }
    return skipped;
}

void set_up_rom_interrupt(MtxMachine& machine) {
    Ctc& ctc = machine.ctc();
    ctc.write(kRomCtc.channel, kRomCtc.vector);
    ctc.write(kRomCtc.channel, kRomCtc.control);
    ctc.write(kRomCtc.channel, kRomCtc.time_constant);
}

namespace {

constexpr std::uint16_t kRestartWordRead = 0x0008;
constexpr std::uint16_t kRestart38 = 0x0038;
constexpr std::uint16_t kKeyboardRead = 0x0079;
constexpr std::uint16_t kRst38Hook = 0xFD4E;
constexpr std::uint16_t kKeyboardHook = 0xFD51;
constexpr std::uint16_t kRoutineHook = 0xFD54;
constexpr std::uint16_t kInterruptTaskHook = 0xFA98;
constexpr std::uint16_t kInterruptTasks = 0xFD5E;
constexpr std::uint8_t kFirstRomRoutine = 0x40;  // RST 28's numbers below it go through the hook
// What the ROM's interrupt handler takes, in instructions.
constexpr std::uint32_t kInterruptHandlerCost = 239;
// Where a stood-in routine that called a hook goes on when the hook
// returns: addresses inside the ROM's own routines, which no program calls.
constexpr std::uint16_t kKeyboardReadTail = kKeyboardRead + 1;
constexpr std::uint16_t kInterruptTail = 0x0781;

void jump(MtxMachine& machine, std::uint16_t to) { machine.set_reg(Z80Register::PC, to); }

void ret(MtxMachine& machine) { jump(machine, machine.pop()); }

void end_interrupt(MtxMachine& machine) {
    machine.return_from_interrupt();
    machine.set_interrupts(machine.interrupt_mode(), true);
    ret(machine);
}

// What the tape routine leaves when it read bytes (start_state.h).
void after_tape_call(MtxMachine& machine, const Tape& tape, std::size_t reads_before) {
    if (tape.reads() == reads_before) return;  // a SAVE, or a call that read nothing
    const TapeCall& call = tape.last_read();
    const TapeLoadReturn left = tape_load_return(call.address, call.taken, tape.last_byte());
    machine.set_reg(Z80Register::AF, static_cast<std::uint16_t>(left.a << 8 | left.f));
    machine.set_reg(Z80Register::BC, static_cast<std::uint16_t>(left.b << 8 | left.c));
    machine.set_reg(Z80Register::DE, left.de);
    machine.set_reg(Z80Register::HL, left.hl);
    machine.set_reg(Z80Register::IX, left.ix);
    for (const MemoryPatch& patch : tape_return_patches()) machine.preset(patch.address, patch.bytes);
    set_up_rom_interrupt(machine);
}

}  // namespace

std::uint16_t trapped_tape_routine(MtxMachine& machine, Tape& tape, std::uint16_t caller) {
    const std::size_t reads_before = tape.reads();
    const std::uint16_t bytes = run_tape_routine(machine, tape, caller);
    after_tape_call(machine, tape, reads_before);
    ret(machine);
    return bytes;
}

std::uint32_t return_from_rom(MtxMachine& machine, Tape& tape, std::uint16_t caller, bool from_interrupt) {
    const std::uint16_t entry = machine.reg(Z80Register::PC);
    if (from_interrupt) {
        const std::uint8_t tasks = static_cast<std::uint8_t>(machine.read(kInterruptTasks) ^ 0x80);
        machine.preset(kInterruptTasks, Bytes(&tasks, 1));
        if ((tasks & 0x80) == 0 && (tasks & 0x70) != 0) {
            machine.push(kInterruptTail);
            jump(machine, kInterruptTaskHook);
        } else {
            end_interrupt(machine);
        }
        return kInterruptHandlerCost;
    }
    std::uint32_t bytes = 0;
    switch (entry) {
        case kTapeRoutine:
            bytes = trapped_tape_routine(machine, tape, caller);
            break;
        case kRestartScreenOutput: {
            const std::uint16_t back = machine.pop();
            bytes = screen_output_bytes(machine, back);
            jump(machine, static_cast<std::uint16_t>(back + bytes));
            break;
        }
        case kRestartRoutineNumber: {
            const std::uint16_t back = machine.pop();
            const std::uint8_t routine = machine.read(back);
            bytes = 1;
            jump(machine, static_cast<std::uint16_t>(back + 1));
            if (routine < kFirstRomRoutine) {
                machine.push(static_cast<std::uint16_t>(back + 1));
                jump(machine, kRoutineHook);
            }
            break;
        }
        case kRestartWordRead: {
            const std::uint16_t hl = machine.reg(Z80Register::HL);
            const std::uint16_t word = static_cast<std::uint16_t>(
                machine.read(hl) | machine.read(static_cast<std::uint16_t>(hl + 1)) << 8);
            machine.set_reg(Z80Register::DE, word);
            machine.set_reg(Z80Register::HL, static_cast<std::uint16_t>(hl + 2));
            bytes = 2;
            ret(machine);
            break;
        }
        case kRestart38:
            jump(machine, kRst38Hook);
            break;
        case kKeyboardRead:
            machine.push(kKeyboardReadTail);
            jump(machine, kKeyboardHook);
            break;
        case kKeyboardReadTail:
            machine.set_reg(Z80Register::AF, 0x0040);
            ret(machine);
            break;
        case kInterruptTail:
            end_interrupt(machine);
            break;
        default:
            ret(machine);
            break;
    }
    return 1 + bytes * kRomInstructionsPerByte;
}

}  // namespace brivel

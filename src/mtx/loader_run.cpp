// Runs a save's machine code, or a code file's, on the emulated MTX.
#include "mtx/loader_run.h"

#include <algorithm>
#include <memory>

#include "mtx/rom_calls.h"

namespace brivel {

namespace {

void put(MtxMachine& machine, const std::vector<MemoryPatch>& patches) {
    for (const MemoryPatch& patch : patches) machine.preset(patch.address, patch.bytes);
}

void set_registers(MtxMachine& machine, const EntryRegisters& at) {
    machine.reset_cpu();
    machine.write_port(0x00, at.iobyte);
    machine.set_reg(Z80Register::AF, at.af);
    machine.set_reg(Z80Register::BC, at.bc);
    machine.set_reg(Z80Register::DE, at.de);
    machine.set_reg(Z80Register::HL, at.hl);
    machine.set_reg(Z80Register::IX, at.ix);
    machine.set_reg(Z80Register::IY, at.iy);
    machine.set_reg(Z80Register::SP, at.sp);
    machine.set_reg(Z80Register::PC, at.pc);
    machine.set_interrupt_register(at.i);
    machine.set_interrupts(at.interrupt_mode, at.interrupts_on);
}

// BASIC's entry into the code: its registers and its return stack, or a
// cold-started MTX's for a code file. Returns where a return from the
// code goes: back into the ROM.
std::uint16_t enter(MtxMachine& machine, const RunEntry& entry, const LoaderSettings& settings) {
    if (settings.code_file) {
        set_registers(machine, code_file_entry_registers(entry.address));
    } else {
        EntryRegisters at = tape_entry_registers(entry.address);
        set_registers(machine, at);
        const auto stack = basic_return_stack(entry.address);
        machine.preset(kBasicStackTop, stack);
    }
    const std::uint16_t sp = machine.reg(Z80Register::SP);
    return static_cast<std::uint16_t>(machine.read(sp) | machine.read(static_cast<std::uint16_t>(sp + 1)) << 8);
}

CodeRun run_one(MtxMachine& machine, Tape& tape, const RunEntry& entry, std::uint32_t budget,
                std::uint32_t& after_tape_left, const LoaderSettings& settings) {
    CodeRun run;
    run.entry = entry.address;
    run.line = entry.line;
    std::uint32_t after_tape_start = 0;  // run.instructions when the tape was first seen used up
    bool after_tape = false;
    auto ended = [&](RunEnd how) {
        run.end = how;
        run.stopped_at = machine.reg(Z80Register::PC);
        // What the run spent with the tape used up comes off what the runs
        // after it may.
        if (after_tape) after_tape_left -= std::min(after_tape_left, run.instructions - after_tape_start);
        return run;
    };
    const std::uint16_t back_to_rom = enter(machine, entry, settings);
    tape.set_line(entry.line);
    // The instruction that last ran from RAM: the one that reached the ROM.
    std::uint16_t caller = entry.address;
    bool from_interrupt = false;
    for (;;) {
        // Between instructions, not after a prefix whose instruction the
        // next step finishes.
        const bool between = !machine.prefix_pending();
        const std::uint16_t pc = machine.reg(Z80Register::PC);
        if (between && machine.in_rom(pc) && (pc == back_to_rom || pc == kRestartAddress) && !from_interrupt) {
            return ended(RunEnd::Returned);
        }
        if (between && tape.used_up()) {
            if (settings.stop_when_tape_used_up) return ended(RunEnd::TapeUsedUp);
            if (!after_tape) {
                after_tape = true;
                after_tape_start = run.instructions;
            }
            if (run.instructions - after_tape_start >= after_tape_left) return ended(RunEnd::Budget);
        }
        if (run.instructions >= budget) return ended(RunEnd::Budget);
        if (between && machine.in_rom(pc)) {
            run.instructions = std::min(budget, run.instructions + return_from_rom(machine, tape, caller, from_interrupt));
            from_interrupt = false;
            continue;
        }
        if (machine.halted()) {
            if (!machine.wait_for_interrupt()) return ended(RunEnd::Halted);
        }
        run.instructions += static_cast<std::uint32_t>(machine.step());
        from_interrupt = machine.interrupt_taken();
        if (!from_interrupt) caller = machine.instruction_start();
    }
}

}  // namespace

void set_up_tape_start(MtxMachine& machine, MtxModel model, std::uint16_t systop) {
    put(machine, tape_start_patches(model, systop, kBasicStackTop));
    set_up_rom_interrupt(machine);
}

void set_up_code_file_start(MtxMachine& machine) {
    put(machine, code_file_start_patches());
    set_up_rom_interrupt(machine);
}

std::vector<CodeRun> run_loaders(MtxMachine& machine, Tape& tape, std::span<const RunEntry> entries,
                                 const LoaderSettings& settings) {
    std::vector<CodeRun> runs;
    runs.reserve(entries.size());
    std::uint32_t spent = 0;
    std::uint32_t after_tape_left = settings.budget_after_tape;
    for (const RunEntry& entry : entries) {
        const std::uint32_t budget = std::min(settings.budget_per_run, settings.budget_total - spent);
        runs.push_back(run_one(machine, tape, entry, budget, after_tape_left, settings));
        spent += runs.back().instructions;
    }
    return runs;
}

MtxRun run_save(std::span<const HeldBytes> save, MtxModel model, std::uint16_t systop, Bytes tape_bytes,
                std::uint64_t tape_offset, std::span<const RunEntry> entries, const LoaderSettings& settings) {
    auto machine = std::make_unique<MtxMachine>();
    for (const HeldBytes& piece : save) machine->load(piece.address, piece.bytes);
    set_up_tape_start(*machine, model, systop);
    Tape tape(tape_bytes, tape_offset);
    std::vector<CodeRun> runs = run_loaders(*machine, tape, entries, settings);
    MtxRun run = machine->record();
    run.runs = std::move(runs);
    run.tape_calls = tape.calls();
    run.empty_tape_calls = tape.empty_calls();
    run.tape_position = tape.position();
    return run;
}

}  // namespace brivel

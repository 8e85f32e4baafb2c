// Runs a save's ASSEM blocks on the emulated MTX.
#include "mtx/loader_run.h"

#include <algorithm>
#include <memory>

#include "mtx/rom_calls.h"

namespace brivel {

namespace {

// BASIC's call of one block: the return address below stack_top.
void call_from_basic(MtxMachine& machine, std::uint16_t entry, std::uint16_t stack_top) {
    machine.reset_cpu();
    machine.set_all_ram(false);
    machine.set_reg(Z80Register::SP, stack_top);
    machine.push(kLoaderReturnAddress);
    machine.set_reg(Z80Register::PC, entry);
}

CodeRun run_one(MtxMachine& machine, Tape& tape, std::uint16_t entry, std::uint32_t budget,
                  const LoaderSettings& settings) {
    CodeRun run;
    run.entry = entry;
    auto ended = [&run, &machine](RunEnd how) {
        run.end = how;
        run.stopped_at = machine.reg(Z80Register::PC);
        return run;
    };
    call_from_basic(machine, entry, settings.stack_top);
    // The instruction that last ran from RAM: the one that reached the ROM.
    std::uint16_t caller = entry;
    for (;;) {
        // Between instructions, not after a prefix whose instruction the
        // next step finishes.
        const bool between = !machine.prefix_pending();
        const std::uint16_t pc = machine.reg(Z80Register::PC);
        if (between && pc == kLoaderReturnAddress) return ended(RunEnd::Returned);
        if (between && settings.stop_when_tape_used_up && tape.used_up()) return ended(RunEnd::TapeUsedUp);
        if (run.instructions >= budget) return ended(RunEnd::Budget);
        if (between && machine.in_rom(pc)) {
            run.instructions = std::min(budget, run.instructions + return_from_rom(machine, tape, caller));
            continue;
        }
        run.instructions += static_cast<std::uint32_t>(machine.step());
        caller = machine.instruction_start();
        if (machine.halted()) return ended(RunEnd::Halted);
    }
}

}  // namespace

std::vector<CodeRun> run_loaders(MtxMachine& machine, Tape& tape, std::span<const std::uint16_t> entries,
                                   const LoaderSettings& settings) {
    std::vector<CodeRun> runs;
    runs.reserve(entries.size());
    std::uint32_t spent = 0;
    for (std::uint16_t entry : entries) {
        const std::uint32_t budget = std::min(settings.budget_per_run, settings.budget_total - spent);
        runs.push_back(run_one(machine, tape, entry, budget, settings));
        spent += runs.back().instructions;
    }
    return runs;
}

MtxRun run_save(std::span<const HeldBytes> save, Bytes tape_bytes, std::uint64_t tape_offset,
                std::span<const std::uint16_t> entries, const LoaderSettings& settings) {
    auto machine = std::make_unique<MtxMachine>();
    for (const HeldBytes& piece : save) machine->load(piece.address, piece.bytes);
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

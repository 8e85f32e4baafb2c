// Runs a save's ASSEM blocks on the emulated MTX.
#include "mtx/loader_run.h"

#include <algorithm>

#include "mtx/rom_calls.h"

namespace brivel {

namespace {

// BASIC's call of one block: the return address below stack_top.
void call_from_basic(MtxMachine& machine, std::uint16_t entry, std::uint16_t stack_top) {
    machine.reset_cpu();
    machine.set_all_ram(false);
    const std::uint16_t sp = static_cast<std::uint16_t>(stack_top - 2);
    const std::uint8_t return_address[2] = {kLoaderReturnAddress & 0xFF, kLoaderReturnAddress >> 8};
    machine.load(sp, return_address);
    machine.set_reg(Z80Register::SP, sp);
    machine.set_reg(Z80Register::PC, entry);
}

LoaderRun run_one(MtxMachine& machine, Tape& tape, std::uint16_t entry, std::uint32_t budget,
                  const LoaderSettings& settings) {
    LoaderRun run;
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

std::vector<LoaderRun> run_loaders(MtxMachine& machine, Tape& tape, std::span<const std::uint16_t> entries,
                                   const LoaderSettings& settings) {
    std::vector<LoaderRun> runs;
    runs.reserve(entries.size());
    std::uint32_t spent = 0;
    for (std::uint16_t entry : entries) {
        const std::uint32_t budget = std::min(settings.budget_per_run, settings.budget_total - spent);
        runs.push_back(run_one(machine, tape, entry, budget, settings));
        spent += runs.back().instructions;
    }
    return runs;
}

}  // namespace brivel

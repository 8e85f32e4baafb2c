// A code file run on the emulated MTX from its base.
#include "mtx/code_run.h"

#include <memory>

#include "mtx/tape.h"

namespace brivel {

CodeRun run_code_file(MtxMachine& machine, Bytes code, std::uint16_t base, std::uint32_t budget) {
    machine.load(base, code);
    // The stack at the top of memory, unless the code lies there.
    const std::uint32_t code_end = static_cast<std::uint32_t>(base) + code.size();
    LoaderSettings settings;
    settings.stack_top = code_end > 0xFF00 ? base : 0x0000;
    settings.budget_per_run = budget;
    settings.budget_total = budget;
    Tape no_tape;
    const std::uint16_t entry[] = {base};
    return run_loaders(machine, no_tape, entry, settings).front();
}

MtxRun run_code_file(Bytes code, std::uint16_t base, std::uint32_t budget) {
    auto machine = std::make_unique<MtxMachine>();
    const CodeRun ran = run_code_file(*machine, code, base, budget);
    MtxRun run = machine->record();
    run.runs.push_back(ran);
    return run;
}

}  // namespace brivel

// A code file run on the emulated MTX from its base.
#include "mtx/code_run.h"

#include <memory>

#include "mtx/loader_run.h"
#include "mtx/tape.h"

namespace brivel {

CodeRun run_code_file(MtxMachine& machine, Bytes code, std::uint16_t base, std::uint32_t budget) {
    set_up_code_file_start(machine);
    machine.load(base, code);
    LoaderSettings settings;
    settings.budget_per_run = budget;
    settings.budget_total = budget;
    settings.code_file = true;
    Tape no_tape;
    const RunEntry entry[] = {{base, 0}};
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

// Helpers for the tests of the emulated MTX: a machine as a tape's code
// finds it, and the addresses where a run began an instruction on bytes the
// file or the code gave, as one map.
#pragma once

#include <memory>

#include "mtx/loader_run.h"
#include "mtx/mtx_machine.h"
#include "mtx/run_record.h"

namespace brivel::test {

// A fresh MTX512 as a tape's code starts on it, over a save whose system
// variables end at 0xFB4B.
inline std::unique_ptr<MtxMachine> tape_machine() {
    auto machine = std::make_unique<MtxMachine>();
    set_up_tape_start(*machine, MtxModel::Mtx512, 0xFB4B);
    return machine;
}

inline AddressMap starts_of(const MtxRun& run) {
    AddressMap starts;
    for (const RanStart& start : run.starts) starts.set(start.address);
    return starts;
}

}  // namespace brivel::test

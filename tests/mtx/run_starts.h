// The addresses where a run of the emulated MTX began an instruction on
// bytes the file or the code gave, as one map, for tests to ask.
#pragma once

#include "mtx/run_record.h"

namespace brivel::test {

inline AddressMap starts_of(const MtxRun& run) {
    AddressMap starts;
    for (const RanStart& start : run.starts) starts.set(start.address);
    return starts;
}

}  // namespace brivel::test

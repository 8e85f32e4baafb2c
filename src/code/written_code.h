// Where the emulated MTX ran code that the running code had written (of
// the run's starts): code that moved itself, or that it unpacked or made.
// Each such place is a stretch of memory the code wrote other than to the
// stack, one byte after another, in which the CPU began at least one
// instruction on bytes the code had written; the bytes the file put into
// memory are not written ones, so a block that a loader read from the tape
// is not among them.
#pragma once

#include <cstdint>
#include <vector>

#include "mtx/run_record.h"

namespace brivel {

struct WrittenStretch {
    std::uint16_t address = 0;  // the first byte
    std::uint32_t length = 0;   // 1 to 65,536; a stretch does not wrap past 0xFFFF

    bool operator==(const WrittenStretch&) const = default;
};

// The written stretches in which an instruction began, in address order.
// Their bytes are what the machine held when the run ended, which for code
// that was overwritten after it ran is not what ran.
std::vector<WrittenStretch> find_written_code(const MtxRun& run);

// The addresses where an instruction began on bytes the code had written.
AddressMap starts_on_written_bytes(const MtxRun& run);

}  // namespace brivel

// Where the emulated MTX ran code that the running code had written (of
// the instructions in starts_on_given_bytes): code that moved itself, or
// that it unpacked or made. Each such place is a stretch of memory the code
// wrote other than to the stack, one byte after another, in which the CPU
// began at least one instruction; the bytes the file put into memory
// (MtxMachine::load) are not written ones, so a block that a loader read
// from the tape is not among them.
#pragma once

#include <cstdint>
#include <vector>

#include "mtx/mtx_machine.h"

namespace brivel {

struct WrittenStretch {
    std::uint16_t address = 0;  // the first byte
    std::uint32_t length = 0;   // 1 to 65,536; a stretch does not wrap past 0xFFFF

    bool operator==(const WrittenStretch&) const = default;
};

// The written stretches in which an instruction began, in address order.
// Their bytes are what the machine holds now, which for code that was
// overwritten after it ran is not what ran.
std::vector<WrittenStretch> find_written_code(const MtxMachine& machine);

}  // namespace brivel

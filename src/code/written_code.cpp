// The stretches of written memory in which the CPU ran code.
#include "code/written_code.h"

namespace brivel {

AddressMap starts_on_written_bytes(const MtxRun& run) {
    AddressMap starts;
    for (const RanStart& start : run.starts) {
        if (start.source == kWrittenByCode) starts.set(start.address);
    }
    return starts;
}

std::vector<WrittenStretch> find_written_code(const MtxRun& run) {
    // The stack's bytes are return addresses and saved registers: code that
    // runs on into them has lost its way, and stops counting there.
    // A byte of the file the code wrote again as it was joins the bytes
    // written around it.
    const AddressMap written = run.written | run.rewritten;
    const AddressMap starts = starts_on_written_bytes(run);
    std::vector<WrittenStretch> found;
    if ((written & starts).none()) return found;  // the common case: no code ran where it was written
    std::uint32_t address = 0;
    while (address < 0x10000) {
        if (!written.test(address)) {
            ++address;
            continue;
        }
        const std::uint32_t first = address;
        bool ran = false;
        for (; address < 0x10000 && written.test(address); ++address) ran = ran || starts.test(address);
        if (ran) found.push_back({static_cast<std::uint16_t>(first), address - first});
    }
    return found;
}

}  // namespace brivel

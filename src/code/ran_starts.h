// The record's starts grouped by the piece of the file their bytes came
// from (the save or code file, each tape block), in the order they first
// ran within each: the listing of many pieces finds each piece's at once.
#pragma once

#include <span>
#include <vector>

#include "mtx/run_record.h"

namespace brivel {

class StartsBySource {
public:
    explicit StartsBySource(const MtxRun& run);

    // The starts whose first byte came from source, in the order they ran.
    std::span<const RanStart> of(ByteSource source) const;
    // The bytes the running code wrote, to the stack or not.
    const AddressMap& changed() const { return changed_; }

private:
    std::vector<RanStart> starts_;  // by source, then in the order they ran
    AddressMap changed_;
};

}  // namespace brivel

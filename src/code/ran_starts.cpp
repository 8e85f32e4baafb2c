#include "code/ran_starts.h"

#include <algorithm>

namespace brivel {

namespace {

bool by_source(const RanStart& a, const RanStart& b) { return a.source < b.source; }

}  // namespace

StartsBySource::StartsBySource(const MtxRun& run) : starts_(run.starts), changed_(run.written | run.stack) {
    std::stable_sort(starts_.begin(), starts_.end(), by_source);
}

std::span<const RanStart> StartsBySource::of(ByteSource source) const {
    const RanStart key{0, source};
    const auto [first, last] = std::equal_range(starts_.begin(), starts_.end(), key, by_source);
    return {first, last};
}

}  // namespace brivel

// The tape that a save's own loaders read.
#include "mtx/tape.h"

namespace brivel {

Bytes Tape::take(std::uint16_t count) {
    const std::size_t taken = count < left() ? count : left();
    Bytes block = bytes_.subspan(next_, taken);
    next_ += taken;
    return block;
}

void Tape::record(const TapeCall& call) {
    if (call.taken != 0) {
        calls_.push_back(call);
        calls_.back().line = line_;
    } else if (call.kind != TapeCallKind::Save) {
        ++empty_calls_;
    }
}

}  // namespace brivel

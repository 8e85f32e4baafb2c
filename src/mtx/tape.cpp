// The tape that a save's own loaders read.
#include "mtx/tape.h"

namespace brivel {

Bytes Tape::take(std::uint16_t count) {
    const std::size_t taken = count < left() ? count : left();
    Bytes block = bytes_.subspan(next_, taken);
    next_ += taken;
    return block;
}

void Tape::record(const TapeCall& call, bool own) {
    if (call.taken != 0) {
        ++reads_;
        last_read_ = call;
        last_read_.line = line_;
        if (!own) calls_.push_back(last_read_);
    } else if (call.kind != TapeCallKind::Save && !own) {
        ++empty_calls_;
    }
}

}  // namespace brivel

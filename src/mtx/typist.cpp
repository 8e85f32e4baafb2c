#include "mtx/typist.h"

#include <optional>

namespace brivel {

Typist::Typist(MtxKeyboard& keyboard, std::string_view text, TypingPace pace)
    : keyboard_(keyboard), text_(text), pace_(pace) {
    advance(0);
}

void Typist::next_phase() {
    if (holding_) {
        keyboard_.release(stroke_);
        holding_ = false;
        phase_left_ = pace_.gap_tstates;
        return;
    }
    while (next_ < text_.size()) {
        const std::optional<KeyStroke> stroke = key_for(text_[next_++]);
        if (!stroke) continue;
        stroke_ = *stroke;
        keyboard_.press(stroke_);
        holding_ = true;
        phase_left_ = pace_.hold_tstates;
        return;
    }
    phase_left_ = 0;
}

void Typist::advance(std::uint32_t tstates) {
    while (!done() && tstates >= phase_left_) {
        tstates -= phase_left_;
        next_phase();
    }
    if (!done()) phase_left_ -= tstates;
}

}  // namespace brivel

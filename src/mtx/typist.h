// Types a line on the MTX's keyboard as a person would: each character's
// key (with SHIFT where it needs one) held down for a few frames, then all
// keys up for a few more before the next. brivel types `LOAD ""` and RETURN
// this way after the boot, and `RUN` and RETURN at BASIC's prompt.
//
//   Typist typist(keyboard, "LOAD \"\"\r");   // the first key goes down
//   ... each step of the machine: typist.advance(tstates);
//   typist.done()                             // the last key is up again
//
// A character that no key types (key_for) is passed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mtx/keyboard.h"
#include "mtx/vdp.h"

namespace brivel {

struct TypingPace {
    std::uint32_t hold_tstates = 2 * Vdp::kFrameTStates;  // a key down
    std::uint32_t gap_tstates = 2 * Vdp::kFrameTStates;   // all keys up after it
};

class Typist {
public:
    // Presses the first key at once. The keyboard outlives the typist.
    Typist(MtxKeyboard& keyboard, std::string_view text, TypingPace pace = {});

    // Moves time on by tstates: keys go down and up as their times come.
    void advance(std::uint32_t tstates);
    // True once the last character's key is up.
    bool done() const { return next_ >= text_.size() && !holding_; }
    // T-states of advance until the next key goes down or up; 0 when done.
    std::uint32_t tstates_to_next_change() const { return done() ? 0 : phase_left_; }

private:
    // The next phase: the next key down after a gap, all up after a hold.
    void next_phase();

    MtxKeyboard& keyboard_;
    std::string text_;
    TypingPace pace_;
    std::size_t next_ = 0;   // the character to type after the current one
    bool holding_ = false;   // a key is down now
    KeyStroke stroke_{};     // the key down, while holding
    std::uint32_t phase_left_ = 0;
};

}  // namespace brivel

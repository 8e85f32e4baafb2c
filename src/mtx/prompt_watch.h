// Whether the real MTX sits at BASIC's prompt: what brivel waits for before
// it types, and what ends a run. It sits there once, for kPromptQuiet
// T-states (budgets.h), nothing but the ROM has run (no instruction on the
// program's bytes, no tape call, no key typed) while the ROM kept reading
// the keyboard through 0x0079, the last time at most kPromptScanGap ago.
// A program of the tape's that runs its own code, even one that waits for
// a key through the ROM, is never taken for the prompt; a BASIC program
// that reads the keyboard in a loop is, which ends its run as the prompt
// would: nothing more is typed.
#pragma once

#include <cstdint>

#include "mtx/budgets.h"

namespace brivel {

class PromptWatch {
public:
    // Something other than the ROM waiting happened at now (T-states).
    void busy(std::uint64_t now) { busy_ = now; }
    // The ROM's keyboard read was entered at now.
    void keyboard_scan(std::uint64_t now) {
        scanned_ = true;
        last_scan_ = now;
    }
    bool sitting(std::uint64_t now) const {
        return scanned_ && now - busy_ >= kPromptQuiet && now - last_scan_ <= kPromptScanGap;
    }

private:
    std::uint64_t busy_ = 0;
    std::uint64_t last_scan_ = 0;
    bool scanned_ = false;
};

}  // namespace brivel

// The typist: each key down for its hold, all up for the gap, in order,
// however time is handed to it.
#include "mtx/typist.h"

#include <gtest/gtest.h>

#include <string>

namespace brivel {
namespace {

constexpr TypingPace kPace{100, 50};

// The character whose key is down now, '-' for none (letters and RETURN).
char key_down(const MtxKeyboard& keyboard) {
    for (char c : std::string("LOADRUN\r")) {
        if (keyboard.is_down(key_for(c)->key)) return c;
    }
    return '-';
}

TEST(Typist, HoldsEachKeyThenLeavesAGap) {
    MtxKeyboard keyboard;
    Typist typist(keyboard, "LO\r", kPace);
    std::string seen;
    // One T-state at a time: the key down at each moment.
    for (int t = 0; t < 400; ++t) {
        if (t % 50 == 0) seen += key_down(keyboard);
        typist.advance(1);
    }
    EXPECT_EQ(seen, "LL-OO-\r\r");
    EXPECT_TRUE(typist.done());
    EXPECT_EQ(typist.tstates_to_next_change(), 0u);
    EXPECT_EQ(key_down(keyboard), '-');
}

TEST(Typist, OneLongStepPassesOverWholeKeys) {
    MtxKeyboard keyboard;
    Typist typist(keyboard, "RUN", kPace);
    typist.advance(320);  // R and U typed; N down since 300
    EXPECT_EQ(key_down(keyboard), 'N');
    EXPECT_EQ(typist.tstates_to_next_change(), 80u);
    EXPECT_FALSE(typist.done());
    typist.advance(1'000'000);
    EXPECT_TRUE(typist.done());
}

TEST(Typist, ShiftsWhereNeededAndPassesOverWhatNoKeyTypes) {
    MtxKeyboard keyboard;
    Typist typist(keyboard, "\x01\"", kPace);
    EXPECT_TRUE(keyboard.is_down(mtx_keys::kLeftShift));
    EXPECT_TRUE(keyboard.is_down(key_for('2')->key));
    typist.advance(100);
    EXPECT_FALSE(keyboard.is_down(mtx_keys::kLeftShift));
    EXPECT_TRUE(typist.done());
}

}  // namespace
}  // namespace brivel

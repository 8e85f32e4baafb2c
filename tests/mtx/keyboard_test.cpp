// The keyboard matrix: which key each character types, what ports 0x05
// and 0x06 read for the rows driven, SHIFT with a key stroke.
#include "mtx/keyboard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace brivel {
namespace {

std::uint8_t driving_row(int row) { return static_cast<std::uint8_t>(~(1u << row)); }

TEST(Keyboard, CharactersTypeTheirKeys) {
    struct Case {
        char c;
        MtxKey key;
        bool shift;
    };
    const Case cases[] = {
        {'L', {5, 4}, false}, {'l', {5, 4}, false}, {'O', {3, 4}, false}, {'A', {5, 0}, false},
        {'D', {5, 1}, false}, {'R', {2, 2}, false}, {'U', {3, 3}, false}, {'N', {6, 3}, false},
        {'Z', {7, 0}, false}, {'1', {0, 0}, false}, {'0', {1, 5}, false}, {'9', {0, 4}, false},
        {'"', {1, 1}, true},  {'!', {0, 0}, true},  {'=', {0, 5}, true},  {'*', {5, 5}, true},
        {' ', mtx_keys::kSpace, false}, {'\r', mtx_keys::kReturn, false}, {'\n', mtx_keys::kReturn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        const auto stroke = key_for(c.c);
        ASSERT_TRUE(stroke.has_value());
        EXPECT_EQ(stroke->key, c.key);
        EXPECT_EQ(stroke->shift, c.shift);
    }
    for (char none : {'\0', '\x01', '\x7F', static_cast<char>(0xA3)}) EXPECT_FALSE(key_for(none).has_value());
}

TEST(Keyboard, EveryPrintableCharacterHasAKeyOfItsOwn) {
    // A slip in the matrix table would give two characters one stroke.
    std::set<std::pair<int, bool>> strokes;
    for (char c = ' '; c < '\x7F'; ++c) {
        if (c >= 'a' && c <= 'z') continue;  // the capitals' keys
        const auto stroke = key_for(c);
        ASSERT_TRUE(stroke.has_value()) << c;
        EXPECT_TRUE(strokes.insert({stroke->key.row * 10 + stroke->key.sense, stroke->shift}).second) << c;
    }
}

TEST(Keyboard, PortsReadTheKeysOfTheDrivenRows) {
    MtxKeyboard keyboard;
    EXPECT_EQ(keyboard.read_sense(), 0xFF);
    EXPECT_EQ(keyboard.read_high_sense(), 0xF3);  // idle: English links, bits 4-7 high

    keyboard.press(*key_for('L'));
    keyboard.press(mtx_keys::kSpace);
    keyboard.write_drive(driving_row(5));
    EXPECT_EQ(keyboard.read_sense(), 0xEF);  // sense line 4
    EXPECT_EQ(keyboard.read_high_sense(), 0xF3);
    keyboard.write_drive(driving_row(7));
    EXPECT_EQ(keyboard.read_sense(), 0xFF);
    EXPECT_EQ(keyboard.read_high_sense(), 0xF2);  // SPACE is sense line 8
    keyboard.write_drive(0xFF);  // no row driven: nothing is seen
    EXPECT_EQ(keyboard.read_sense(), 0xFF);
    EXPECT_EQ(keyboard.read_high_sense(), 0xF3);
    keyboard.write_drive(0x00);  // all rows at once
    EXPECT_EQ(keyboard.read_sense(), 0xEF);
    EXPECT_EQ(keyboard.read_high_sense(), 0xF2);

    keyboard.release(mtx_keys::kSpace);
    EXPECT_EQ(keyboard.read_high_sense(), 0xF3);
    keyboard.release_all();
    EXPECT_EQ(keyboard.read_sense(), 0xFF);
}

TEST(Keyboard, AShiftedStrokeHoldsShiftWithItsKey) {
    MtxKeyboard keyboard;
    const KeyStroke quote = *key_for('"');
    keyboard.press(quote);
    EXPECT_TRUE(keyboard.is_down(mtx_keys::kLeftShift));
    keyboard.write_drive(driving_row(6));
    EXPECT_EQ(keyboard.read_sense(), 0xFE);
    keyboard.write_drive(driving_row(1));
    EXPECT_EQ(keyboard.read_sense(), 0xFD);
    keyboard.release(quote);
    EXPECT_FALSE(keyboard.is_down(mtx_keys::kLeftShift));
    EXPECT_EQ(keyboard.read_sense(), 0xFF);
}

}  // namespace
}  // namespace brivel

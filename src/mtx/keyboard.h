// The MTX's keyboard: a matrix of 8 drive lines and 10 sense lines.
//   OUT 0x05: the drive lines; a 0 in bit n drives row n (several rows may
//             be driven at once: their keys are read together).
//   IN 0x05:  sense lines 0-7 of the driven rows, a 0 for a key held down.
//   IN 0x06:  sense lines 8-9 in bits 0-1 (0 for a key down); bits 2-3 are
//             the country links (00: English), bits 4-7 read 1.
// (OUT 0x06 is the sound chip's, see idle_ports.h.)
//
// The layout, row by row, sense line 0 first (MAME's MTX driver has the
// same):
//   row 0:  1  3  5  7  9  -  \  keypad 7 (PAGE)  keypad 9 (BRK)  F1
//   row 1:  ESC  2  4  6  8  0  ^  keypad 8 (EOL)  BACKSPACE  F5
//   row 2:  CTRL  W  R  Y  I  P  [  keypad 5 (up)  keypad 4 (TAB)  F2
//   row 3:  Q  E  T  U  O  @  LINE FEED  keypad 1 (left)  keypad 6 (DEL)  F6
//   row 4:  ALPHA LOCK  S  F  H  K  ;  ]  keypad 3 (right)  -  F7
//   row 5:  A  D  G  J  L  :  RETURN  keypad 2 (HOME)  -  F3
//   row 6:  LEFT SHIFT  X  V  N  ,  /  RIGHT SHIFT  keypad . (down)  -  F8
//   row 7:  Z  C  B  M  .  _  keypad 0 (INS)  keypad ENT (CLS)  SPACE  F4
// With SHIFT the digit keys 1-9 type ! " # $ % & ' ( ), and - \ ^ [ @ ; ] :
// , / . type = | ~ { ` + } * < ? >.
//
// Keys held down do not mix along the matrix's wires here (no ghost keys).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace brivel {

// A key: the row that drives it and the sense line that reads it (0-9).
struct MtxKey {
    std::uint8_t row = 0;
    std::uint8_t sense = 0;
    friend bool operator==(const MtxKey&, const MtxKey&) = default;
};

namespace mtx_keys {
inline constexpr MtxKey kEscape{1, 0};
inline constexpr MtxKey kBackspace{1, 8};
inline constexpr MtxKey kCtrl{2, 0};
inline constexpr MtxKey kLineFeed{3, 6};
inline constexpr MtxKey kAlphaLock{4, 0};
inline constexpr MtxKey kReturn{5, 6};
inline constexpr MtxKey kLeftShift{6, 0};
inline constexpr MtxKey kRightShift{6, 6};
inline constexpr MtxKey kSpace{7, 8};
inline constexpr MtxKey kBreak{0, 8};  // keypad 9
}  // namespace mtx_keys

// What typing one character takes: its key, with or without SHIFT.
struct KeyStroke {
    MtxKey key;
    bool shift = false;
};

// The key stroke that types c: a letter of either case is its key alone
// (the MTX starts with ALPHA LOCK on, KBFLAG 0x80, so the letter keys type
// capitals), '\r' and '\n' are RETURN, '\b' BACKSPACE, 0x1B ESC, ' ' SPACE.
// None for a character no key types.
std::optional<KeyStroke> key_for(char c);

class MtxKeyboard {
public:
    static constexpr std::uint8_t kDrivePort = 0x05;      // OUT
    static constexpr std::uint8_t kSensePort = 0x05;      // IN: sense lines 0-7
    static constexpr std::uint8_t kHighSensePort = 0x06;  // IN: sense lines 8-9

    void write_drive(std::uint8_t value) { drive_ = value; }
    std::uint8_t read_sense() const;
    std::uint8_t read_high_sense() const;

    void press(MtxKey key);
    void release(MtxKey key);
    // A key stroke presses (or releases) SHIFT with its key.
    void press(const KeyStroke& stroke);
    void release(const KeyStroke& stroke);
    void release_all() { down_.fill(0); }
    bool is_down(MtxKey key) const;

private:
    // The sense lines of the driven rows that see a key down, one bit each.
    std::uint16_t driven_keys_down() const;

    std::uint8_t drive_ = 0xFF;          // no row driven
    std::array<std::uint16_t, 8> down_{};  // per row, bit n: sense line n's key is down
};

}  // namespace brivel

#include "mtx/keyboard.h"

namespace brivel {

namespace {

// The characters of the matrix, [row][sense line]: what a key types alone
// and with SHIFT, 0 where it types none (the named keys, the keypad and the
// function keys).
struct KeyCharacters {
    char plain;
    char shifted;
};
constexpr KeyCharacters kMatrix[8][10] = {
    {{'1', '!'}, {'3', '#'}, {'5', '%'}, {'7', '\''}, {'9', ')'}, {'-', '='}, {'\\', '|'}, {}, {}, {}},
    {{'\x1B', 0}, {'2', '"'}, {'4', '$'}, {'6', '&'}, {'8', '('}, {'0', 0}, {'^', '~'}, {}, {'\b', 0}, {}},
    {{}, {'W', 0}, {'R', 0}, {'Y', 0}, {'I', 0}, {'P', 0}, {'[', '{'}, {}, {'\t', 0}, {}},
    {{'Q', 0}, {'E', 0}, {'T', 0}, {'U', 0}, {'O', 0}, {'@', '`'}, {}, {}, {}, {}},
    {{}, {'S', 0}, {'F', 0}, {'H', 0}, {'K', 0}, {';', '+'}, {']', '}'}, {}, {}, {}},
    {{'A', 0}, {'D', 0}, {'G', 0}, {'J', 0}, {'L', 0}, {':', '*'}, {'\r', 0}, {}, {}, {}},
    {{}, {'X', 0}, {'V', 0}, {'N', 0}, {',', '<'}, {'/', '?'}, {}, {}, {}, {}},
    {{'Z', 0}, {'C', 0}, {'B', 0}, {'M', 0}, {'.', '>'}, {'_', 0}, {}, {}, {' ', 0}, {}},
};

// Bits 2-3 of port 0x06: the country links, English.
constexpr std::uint8_t kCountryEnglish = 0x00;

}  // namespace

std::optional<KeyStroke> key_for(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\n') c = '\r';
    if (c == 0) return std::nullopt;
    for (std::uint8_t row = 0; row < 8; ++row) {
        for (std::uint8_t sense = 0; sense < 10; ++sense) {
            const KeyCharacters& key = kMatrix[row][sense];
            if (key.plain == c) return KeyStroke{{row, sense}, false};
            if (key.shifted == c) return KeyStroke{{row, sense}, true};
        }
    }
    return std::nullopt;
}

std::uint16_t MtxKeyboard::driven_keys_down() const {
    std::uint16_t keys = 0;
    for (std::size_t row = 0; row < down_.size(); ++row) {
        if ((drive_ & (1u << row)) == 0) keys = static_cast<std::uint16_t>(keys | down_[row]);
    }
    return keys;
}

std::uint8_t MtxKeyboard::read_sense() const {
    return static_cast<std::uint8_t>(~driven_keys_down() & 0xFF);
}

std::uint8_t MtxKeyboard::read_high_sense() const {
    const auto lines = static_cast<std::uint8_t>(~(driven_keys_down() >> 8) & 0x03);
    return static_cast<std::uint8_t>(0xF0 | (kCountryEnglish << 2) | lines);
}

void MtxKeyboard::press(MtxKey key) {
    down_[key.row & 7] = static_cast<std::uint16_t>(down_[key.row & 7] | (1u << (key.sense % 10)));
}

void MtxKeyboard::release(MtxKey key) {
    down_[key.row & 7] = static_cast<std::uint16_t>(down_[key.row & 7] & ~(1u << (key.sense % 10)));
}

void MtxKeyboard::press(const KeyStroke& stroke) {
    if (stroke.shift) press(mtx_keys::kLeftShift);
    press(stroke.key);
}

void MtxKeyboard::release(const KeyStroke& stroke) {
    if (stroke.shift) release(mtx_keys::kLeftShift);
    release(stroke.key);
}

bool MtxKeyboard::is_down(MtxKey key) const { return (down_[key.row & 7] & (1u << (key.sense % 10))) != 0; }

}  // namespace brivel

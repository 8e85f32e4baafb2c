// An instruction's text: its row's template with the placeholders filled.
// What stands for an operand is a matter of policy, the caller's: in an
// ASSEM block the names its symbol table gives the operand bytes
// (assem/assem_operands.h), in a code file the labels of the places its
// jumps reach (code/code_operands.h). The template is filled one way for
// both.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "z80/z80_decoder.h"
#include "common/number_writers.h"

namespace brivel {

// The text, laid out in a fixed buffer with spaces after it. Its column
// shows 20 characters and it keeps a few more: what is longer than the room
// is cut where the column would cut it.
class InstructionText {
public:
    static constexpr std::size_t kShown = 20;  // the text column
    static constexpr std::size_t kCapacity = 32;
    InstructionText() { std::memset(text_, ' ', sizeof text_); }

    std::string_view text() const { return {text_, size_}; }
    // The text and the spaces after it, kShown characters.
    std::string_view column() const { return {text_, kShown}; }

    // The parts are a few characters each, copied as such.
    void put(std::string_view part) {
        const std::size_t n = std::min(part.size(), kCapacity - size_);
        for (std::size_t k = 0; k < n; ++k) text_[size_ + k] = part[k];
        size_ += n;
    }

    // A run of n characters (at most 16) of a template row, copied as 16
    // from one of the row's first 16: what follows the run is copied along
    // and written over by what comes next, and after the last run of a row
    // it is the row's own spaces.
    void put_run(const char* from, std::size_t n) {
        std::memcpy(text_ + size_, from, 16);
        size_ = std::min(size_ + n, kCapacity);
    }

private:
    char text_[kCapacity + 16];
    std::size_t size_ = 0;
};

// What stands for the operands: the "^" (the d of (I%+d)) and the value
// placeholder ("*", "~", "@" or "&"). The texts live in the caller's
// buffers or in the symbol index.
struct OperandTexts {
    char displacement_digits[kNumberTextSize];
    char value_digits[kNumberTextSize];
    std::string_view displacement;
    std::string_view value;
};

// Operand texts in digits' buffer: value in decimal; a displacement as
// stored, a sign and a magnitude (the bytes 18 FE are JR -2); prefix (one
// or two characters) and value in hexadecimal of at least count digits.
std::string_view decimal_text(char (&digits)[kNumberTextSize], unsigned value);
std::string_view signed_text(char (&digits)[kNumberTextSize], std::uint8_t v);
std::string_view hex_text(char (&digits)[kNumberTextSize], std::string_view prefix, std::uint16_t value, int count);

// The template filled in with the texts. An instruction cut short is shown
// as "DB 0x..,0x.." of the bytes that are there.
void put_instruction_text(const Instruction& in, const OperandTexts& texts, InstructionText& out);

}  // namespace brivel

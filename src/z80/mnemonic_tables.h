// The Z80 mnemonic templates: one table of 256 rows per prefix, indexed by
// the opcode byte. A row is the instruction's text, with placeholder
// characters where the operands go, and where the instruction sends the
// program:
//   ~  a 16-bit value, two bytes low first (address or immediate word)
//   *  an 8-bit immediate or port number, one byte
//   @  a signed displacement: JR and DJNZ, and the d of DD CB d op / FD CB d op
//   ^  the displacement byte of (IX+d) or (IY+d), shown unsigned
//   %  the index register letter, X after DD and Y after FD
//   &  the address of a restart, which its opcode holds
// Operands are written accumulator first ("SUB A,B", "OUT A,(*)"), the jump
// through HL as "LD PC,HL".
//
// Everything else a row says of its instructions (how many bytes they
// take, where each operand byte stands) follows from its text and from the
// bytes that select it, and is worked out when the program is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brivel {

// Where an instruction sends the program.
enum class Flow : std::uint8_t {
    Next,    // on to the next instruction
    Jump,    // JP, JR, DJNZ, and JP (HL), (IX), (IY)
    Call,    // CALL and RST: to the target, and back after it
    Return,  // RET, RETI, RETN
    Stop,    // HALT
};

// What an instruction's value placeholder stands for; a row holds at most
// one of them.
enum class ValueKind : std::uint8_t {
    None,
    Byte,      // "*"
    Word,      // "~"
    Relative,  // "@"
    Restart,   // "&": no byte of its own
};

struct MnemonicRow {
    // The text, and spaces after it to the end of the array: any 16
    // characters from one of its first 16 can be copied at once. No text
    // is longer than 12.
    static constexpr std::size_t kRoom = 32;
    std::array<char, kRoom> chars{};
    std::uint8_t size = 0;
    Flow flow = Flow::Next;
    bool conditional = false;  // JP cc, JR cc, DJNZ, CALL cc, RET cc: may also go on
    ValueKind value = ValueKind::None;
    bool has_displacement = false;     // "^"
    std::uint8_t length = 0;           // the bytes an instruction of the row takes
    std::uint8_t displacement_at = 0;  // the place of the "^" byte among them
    std::uint8_t value_at = 0;         // the place of the value's (first) byte
    // The places in text of the placeholders, in order ("LD (I%+^),*" has
    // three).
    std::array<std::uint8_t, 3> holes{};
    std::uint8_t hole_count = 0;

    constexpr std::string_view text() const { return {chars.data(), size}; }
};

using MnemonicTable = std::array<MnemonicRow, 256>;

extern const MnemonicTable opcode_table;    // no prefix
extern const MnemonicTable cb_table;        // after CB
extern const MnemonicTable ed_table;        // after ED
extern const MnemonicTable index_table;     // after DD or FD
extern const MnemonicTable index_cb_table;  // fourth byte of DD CB d op / FD CB d op

}  // namespace brivel

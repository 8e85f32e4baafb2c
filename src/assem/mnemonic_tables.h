// The Z80 mnemonic templates: one table of 256 rows per prefix, indexed by
// the opcode byte. A template is the instruction's text with placeholder
// characters where the decoder puts operand values:
//   ~  a 16-bit value, two bytes low first (address or immediate word)
//   *  an 8-bit immediate or port number, one byte
//   @  a signed displacement: JR and DJNZ, and the d of DD CB d op / FD CB d op
//   ^  the displacement byte of (IX+d) or (IY+d), shown unsigned
//   %  the index register letter, X after DD and Y after FD
// Operands are written accumulator first ("SUB A,B", "OUT A,(*)"), the jump
// through HL as "LD PC,HL", and the restarts as "RST 0x38".
#pragma once

#include <array>
#include <string_view>

namespace brivel {

using MnemonicTemplate = std::string_view;
using MnemonicTable = std::array<MnemonicTemplate, 256>;

extern const MnemonicTable opcode_table;    // no prefix
extern const MnemonicTable cb_table;        // after CB
extern const MnemonicTable ed_table;        // after ED
extern const MnemonicTable index_table;     // after DD or FD
extern const MnemonicTable index_cb_table;  // fourth byte of DD CB d op / FD CB d op

}  // namespace brivel

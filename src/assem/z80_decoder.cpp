#include "assem/z80_decoder.h"

#include <algorithm>

namespace brivel {

namespace {

// The row that the prefixes and the opcode select, with the number of
// bytes it takes to see them: CB, ED, DD and FD each pick a table of their
// own; DD CB and FD CB put the displacement before the opcode.
const MnemonicRow& select_row(Bytes bytes, char& index_letter) {
    const std::uint8_t first = byte_at(bytes, 0);
    switch (first) {
        case 0xCB:
            return cb_table[byte_at(bytes, 1)];
        case 0xED:
            return ed_table[byte_at(bytes, 1)];
        case 0xDD:
        case 0xFD:
            index_letter = first == 0xDD ? 'X' : 'Y';
            if (byte_at(bytes, 1) == 0xCB) return index_cb_table[byte_at(bytes, 3)];
            return index_table[byte_at(bytes, 1)];
        default:
            return opcode_table[first];
    }
}

}  // namespace

Instruction decode(Bytes bytes, std::uint16_t address) {
    Instruction in;
    const MnemonicRow& row = select_row(bytes, in.index_letter);
    in.row = &row;
    in.length = row.length;
    in.present = static_cast<std::uint8_t>(std::min<std::size_t>(row.length, bytes.size()));
    std::copy_n(bytes.begin(), in.present, in.bytes.begin());
    in.flow = row.flow;
    in.conditional = row.conditional;
    if (row.has_displacement) in.displacement = in.bytes[row.displacement_at];
    switch (row.value) {
        case ValueKind::None:
            break;
        case ValueKind::Byte:
        case ValueKind::Relative:
            in.value = in.bytes[row.value_at];
            break;
        case ValueKind::Word:
            in.value = static_cast<std::uint16_t>(in.bytes[row.value_at] | (in.bytes[row.value_at + 1] << 8));
            break;
        case ValueKind::Restart:
            // The restart's address is in its opcode, the last byte.
            in.value = in.bytes[row.length - 1] & 0x38;
            break;
    }
    if (!in.whole() || (row.flow != Flow::Jump && row.flow != Flow::Call)) return in;
    switch (row.value) {
        case ValueKind::Word:
        case ValueKind::Restart:
            in.target = in.value;
            break;
        case ValueKind::Relative:
            // From the byte after the instruction, prefixes included.
            in.target = static_cast<std::uint16_t>(address + row.length + static_cast<std::int8_t>(in.value));
            break;
        default:
            break;  // JP (HL), (IX), (IY)
    }
    return in;
}

}  // namespace brivel

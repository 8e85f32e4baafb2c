// A code listing's instruction lines.
#include "code/code_lines.h"

#include "z80/listing_line.h"

namespace brivel {

void name_by_labels(const Instruction& in, const CodeLabels& labels, OperandTexts& texts) {
    const MnemonicRow& row = *in.row;
    if (row.has_displacement) texts.displacement = decimal_text(texts.displacement_digits, in.displacement);
    if (in.target) {
        texts.value = labels.has(*in.target) ? hex_text(texts.value_digits, "L", *in.target, 4)
                                             : hex_text(texts.value_digits, "#", *in.target,
                                                        row.value == ValueKind::Restart ? 2 : 4);
        return;
    }
    switch (row.value) {
        case ValueKind::None:
            break;
        case ValueKind::Byte:
            texts.value = decimal_text(texts.value_digits, in.value);
            break;
        case ValueKind::Relative:  // the d of DD CB d op
            texts.value = signed_text(texts.value_digits, static_cast<std::uint8_t>(in.value));
            break;
        case ValueKind::Word:
        case ValueKind::Restart:
            texts.value = hex_text(texts.value_digits, "#", in.value, row.value == ValueKind::Restart ? 2 : 4);
            break;
    }
}

int disassemble_code(Region& walk, const CodeLabels& labels, LineBuffer& lines) {
    const Bytes ahead = walk.ahead();
    if (ahead.empty()) return 0;
    const std::uint16_t address = walk.address();

    const Instruction in = decode(ahead, address);
    OperandTexts operands;
    if (in.whole()) name_by_labels(in, labels, operands);
    InstructionText text;
    put_instruction_text(in, operands, text);
    char label[kNumberTextSize];
    ListingColumns columns;
    if (labels.has(address)) {
        label[0] = 'L';
        char* end = put_hex(label + 1, address, 4);
        *end++ = ':';
        columns.label = {label, static_cast<std::size_t>(end - label)};
    }
    columns.text = text.column();
    put_listing_line(lines, address, Bytes(in.bytes).first(in.present), HexCase::Upper, columns);
    walk.skip(in.present);
    return in.present;
}

}  // namespace brivel

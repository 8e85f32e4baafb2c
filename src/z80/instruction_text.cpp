#include "z80/instruction_text.h"

namespace brivel {

std::string_view decimal_text(char (&digits)[kNumberTextSize], unsigned value) {
    return {digits, static_cast<std::size_t>(put_decimal(digits, value) - digits)};
}

std::string_view signed_text(char (&digits)[kNumberTextSize], std::uint8_t v) {
    digits[0] = v >= 0x80 ? '-' : '+';
    return {digits, static_cast<std::size_t>(put_decimal(digits + 1, v >= 0x80 ? 256u - v : v) - digits)};
}

std::string_view hex_text(char (&digits)[kNumberTextSize], std::string_view prefix, std::uint16_t value,
                          int count) {
    char* out = digits;
    for (const char c : prefix) *out++ = c;
    return {digits, static_cast<std::size_t>(put_hex(out, value, count) - digits)};
}

void put_instruction_text(const Instruction& in, const OperandTexts& texts, InstructionText& out) {
    if (!in.whole()) {
        out.put("DB ");
        for (std::size_t k = 0; k < in.present; ++k) {
            char number[kNumberTextSize];
            out.put(hex_text(number, k == 0 ? "0x" : ",0x", in.bytes[k], 2));
        }
        return;
    }
    const MnemonicRow& row = *in.row;
    std::size_t from = 0;  // the first character of the template not yet copied
    for (std::size_t h = 0; h < row.hole_count; ++h) {
        const std::size_t at = row.holes[h];
        out.put_run(row.chars.data() + from, at - from);
        from = at + 1;
        switch (row.chars[at]) {
            case '%':
                out.put(std::string_view(&in.index_letter, 1));
                break;
            case '^':
                out.put(texts.displacement);
                break;
            default:
                out.put(texts.value);
                break;
        }
    }
    out.put_run(row.chars.data() + from, row.size - from);
}

}  // namespace brivel

/*
 * Turns a decoded instruction into the text of its listing column in two steps. First one of two
 * naming functions fills an OperandTexts, either from a symbol table or from a code file's labels,
 * with plain numbers where no name is found; then the row's template is copied out with those
 * texts set into its holes. Both naming functions read the instruction's row, so they are called
 * for whole instructions only, while the last step also takes one that was cut short.
 */
#include "assem/instruction_text.h"

namespace brivel {

namespace {

// The result is a view into digits, so it holds only while the caller's array lives and is not
// written again. The same goes for the two helpers below.
std::string_view decimal_text(char (&digits)[kNumberTextSize], unsigned value) {
    return {digits, static_cast<std::size_t>(put_decimal(digits, value) - digits)};
}

// A displacement as stored: a sign and a magnitude (the bytes 18 FE are
// JR -2).
std::string_view signed_text(char (&digits)[kNumberTextSize], std::uint8_t v) {
    // The magnitude of a negative byte is 256 - v, so 0x80 gives -128 and 0xFF gives -1; zero is
    // shown as +0.
    digits[0] = v >= 0x80 ? '-' : '+';
    return {digits, static_cast<std::size_t>(put_decimal(digits + 1, v >= 0x80 ? 256u - v : v) - digits)};
}

// prefix (one or two characters) and value in hexadecimal of at least
// count digits.
std::string_view hex_text(char (&digits)[kNumberTextSize], std::string_view prefix, std::uint16_t value,
                          int count) {
    char* out = digits;
    for (const char c : prefix) *out++ = c;
    return {digits, static_cast<std::size_t>(put_hex(out, value, count) - digits)};
}

}  // namespace

void name_by_symbols(const Instruction& in, std::uint16_t address, std::uint16_t base, SymbolCursor& symbols,
                     OperandTexts& texts) {
    const MnemonicRow& row = *in.row;
    // The table's offsets count from base, so an operand byte's key is its own address less base:
    // the byte at k = 1 of an instruction at 0x8005 in a block from 0x8000 has key 6. The cast
    // keeps the difference within 16 bits.
    auto key_of = [&](std::size_t k) { return static_cast<std::uint16_t>(address + k - base); };
    if (row.has_displacement) {
        const SymbolIndex::Answers* at = symbols.at(key_of(row.displacement_at));
        texts.displacement = shown_name(symbols.index(), at, LookupMode::Displacement);
        // An empty name means that the table offers none, and the number takes its place.
        if (texts.displacement.empty()) texts.displacement = decimal_text(texts.displacement_digits, in.displacement);
    }
    const std::uint16_t key = key_of(row.value_at);
    switch (row.value) {
        case ValueKind::None:
            break;
        case ValueKind::Byte:
            texts.value = shown_name(symbols.index(), symbols.at(key), LookupMode::Byte);
            if (texts.value.empty()) texts.value = decimal_text(texts.value_digits, in.value);
            break;
        case ValueKind::Relative:
            // Shown as stored, not as the target.
            texts.value = shown_name(symbols.index(), symbols.at(key), LookupMode::Relative);
            if (texts.value.empty()) texts.value = signed_text(texts.value_digits, static_cast<std::uint8_t>(in.value));
            break;
        case ValueKind::Word:
            texts.value = shown_name(symbols.index(), symbols.at(key), LookupMode::Word);
            if (texts.value.empty()) texts.value = decimal_text(texts.value_digits, in.value);
            break;
        case ValueKind::Restart:
            // A restart's address is part of the opcode and has no operand byte to look up, so no
            // symbol is asked for.
            texts.value = hex_text(texts.value_digits, "0x", in.value, 2);
            break;
    }
}

void name_by_labels(const Instruction& in, const CodeLabels& labels, OperandTexts& texts) {
    const MnemonicRow& row = *in.row;
    if (row.has_displacement) texts.displacement = decimal_text(texts.displacement_digits, in.displacement);
    // A target takes precedence over the kind of value, so a relative jump shows the place it
    // reaches. With a label at 0x8010 the text is L8010, the same as in that line's label column
    // but for the colon; without one it is #8010.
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

void put_instruction_text(const Instruction& in, const OperandTexts& texts, InstructionText& out) {
    // This must come before the row is used. The bytes 21 00 alone give DB 0x21,0x00, and texts is
    // not looked at.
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
        // Steps over the placeholder itself. With a single hole at 5 in a template of 6
        // characters, the first run copies 0 to 4 and the one after the loop is empty. The holes
        // have to be in ascending order, or at - from would wrap.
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

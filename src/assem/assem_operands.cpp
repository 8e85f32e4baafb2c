// An ASSEM block's operands named by its symbol table.
#include "assem/assem_operands.h"

namespace brivel {

void name_by_symbols(const Instruction& in, std::uint16_t address, std::uint16_t base, SymbolCursor& symbols,
                     OperandTexts& texts) {
    const MnemonicRow& row = *in.row;
    auto key_of = [&](std::size_t k) { return static_cast<std::uint16_t>(address + k - base); };
    if (row.has_displacement) {
        const SymbolIndex::Answers* at = symbols.at(key_of(row.displacement_at));
        texts.displacement = shown_name(symbols.index(), at, LookupMode::Displacement);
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
            texts.value = hex_text(texts.value_digits, "0x", in.value, 2);
            break;
    }
}

}  // namespace brivel

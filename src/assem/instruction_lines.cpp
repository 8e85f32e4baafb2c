#include "assem/instruction_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "assem/assem_operands.h"
#include "common/options.h"
#include "z80/instruction_text.h"
#include "z80/listing_line.h"
#include "z80/z80_decoder.h"

namespace brivel {

namespace {

// A text from the symbol table as far as its first zero byte, where a
// column stops showing it.
std::string_view until_zero(std::string_view text) { return text.substr(0, std::min(text.find('\0'), text.size())); }

// The texts of a comment and of a data item, their room kept from one call
// to the next.
struct RecordTexts {
    std::string comment, item;
};
RecordTexts record_texts;

// A data item: its bytes in rows of four ("%02x " cells), the label, item
// text and comment on the first row; the later rows are the address and
// the cells alone.
int list_data_item(Region& walk, Bytes item, const ListingColumns& first_row, LineBuffer& lines) {
    const std::uint16_t address = walk.address();
    if (options.program_text) {
        put_source_line(lines, first_row);
        walk.skip(static_cast<std::uint16_t>(item.size()));
        return static_cast<int>(item.size());
    }
    for (std::size_t row = 0; row < item.size(); row += 4) {
        const Bytes cells = item.subspan(row, std::min<std::size_t>(4, item.size() - row));
        const auto row_address = static_cast<std::uint16_t>(address + row);
        if (row == 0) {
            put_listing_line(lines, row_address, cells, HexCase::Lower, first_row);
        } else {
            put_bare_row(lines, row_address, cells, HexCase::Lower);
        }
    }
    walk.skip(static_cast<std::uint16_t>(item.size()));
    return static_cast<int>(item.size());
}

}  // namespace

int disassemble_instruction(Region& walk, std::uint16_t base, SymbolCursor& symbols, LineBuffer& lines) {
    const Bytes ahead = walk.ahead();
    if (ahead.empty()) return 0;
    const std::uint16_t address = walk.address();

    ListingColumns columns;
    std::size_t item_size = 0;
    const SymbolIndex& index = symbols.index();
    if (const SymbolIndex::Answers* at = symbols.at(static_cast<std::uint16_t>(address - base))) {
        columns.label = shown_name(index, at->label, true);
        if (at->comment != 0) {
            record_text(index, at->comment, record_texts.comment);
            columns.comment = until_zero(record_texts.comment);
        }
        if (at->data != 0) {
            item_size = record_text(index, at->data, record_texts.item);
            columns.text = record_texts.item;
        }
    }
    if (item_size != 0) {
        // The end of the line cuts the item short: list what is there.
        return list_data_item(walk, ahead.first(std::min(item_size, ahead.size())), columns, lines);
    }

    const Instruction in = decode(ahead, address);
    OperandTexts operands;
    if (in.whole()) name_by_symbols(in, address, base, symbols, operands);
    InstructionText text;
    put_instruction_text(in, operands, text);
    columns.text = text.column();
    if (options.program_text) {
        put_source_line(lines, columns);
    } else {
        put_listing_line(lines, address, Bytes(in.bytes).first(in.present), HexCase::Upper, columns);
    }
    walk.skip(in.present);
    return in.present;
}

}  // namespace brivel

#include "assem/decoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "assem/mnemonic_tables.h"
#include "driver/output.h"

namespace brivel {

namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

// A block of thousands of instructions spent half its listing appending
// characters and columns to std::strings one at a time: texts now go in a
// run at a time, and an instruction line is laid out in a fixed buffer.
//
// An instruction line has fixed columns ("0x%04X  " and then
// "%-11.11s %-8.8s %-20.20s %-30.30s\n"): it is laid out as 80 spaces and a
// line end, with each text copied into its column, cut to the column's
// width.
constexpr std::size_t kCellsColumn = 8;
constexpr std::size_t kLabelColumn = kCellsColumn + 11 + 1;
constexpr std::size_t kTextColumn = kLabelColumn + 8 + 1;
constexpr std::size_t kCommentColumn = kTextColumn + 20 + 1;
constexpr std::size_t kLineLength = kCommentColumn + 30 + 1;

// A lookup's text ends at its first zero byte, wherever the name or comment
// in the table goes on.
std::string_view until_zero(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

// Whether a lookup found no name to show: none matched, or the name in the
// table ends at once at a zero byte. The number is shown instead, and the
// text is emptied for it.
bool no_name(std::string& text) {
    if (!until_zero(text).empty()) return false;
    text.clear();
    return true;
}

void put_column(char* line, std::size_t column, std::string_view text, std::size_t width) {
    text = until_zero(text);
    std::memcpy(line + column, text.data(), std::min(text.size(), width));
}

// "0x%04X  ": the start of an instruction line or a data row.
void append_address(std::string& line, std::uint16_t address) {
    const char text[8] = {'0', 'x', kUpperHex[address >> 12], kUpperHex[(address >> 8) & 0xF],
                          kUpperHex[(address >> 4) & 0xF], kUpperHex[address & 0xF], ' ', ' '};
    line.append(text, sizeof text);
}

void append_decimal(std::string& text, unsigned value) {
    char buffer[8];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    text.append(buffer, end);
}

// "%-W.Ws": cut to width, padded with spaces to width.
void append_column(std::string& line, std::string_view text, std::size_t width) {
    text = until_zero(text);
    if (text.size() >= width) {
        line.append(text.data(), width);
    } else {
        line.append(text.data(), text.size());
        line.append(width - text.size(), ' ');
    }
}

// Label, text and comment columns, with the spaces between them.
void append_columns(std::string& line, const std::string& label, std::string_view text,
                    const std::string& comment) {
    append_column(line, label, 8);
    line += ' ';
    append_column(line, text, 20);
    line += ' ';
    append_column(line, comment, 30);
}

struct Scratch {
    std::string label, comment, item, operand, displacement, text, line;
};

// One buffer set for the whole run: the listing of a block calls the
// decoder thousands of times and the texts are rebuilt on each call.
Scratch& scratch() {
    static Scratch buffers;
    return buffers;
}

// A data item: its bytes in rows of four, the columns on the first row.
int list_data_item(Bytes bytes, std::uint16_t& index, std::uint16_t address, std::size_t count, Scratch& s) {
    std::string& line = s.line;
    line.clear();
    std::uint16_t row_address = address;
    std::size_t in_row = 0;
    auto start_row = [&]() { append_address(line, row_address); };
    for (std::size_t i = 0; i < count; ++i) {
        if (in_row == 0) start_row();
        std::uint8_t byte = byte_at(bytes, index);
        index = static_cast<std::uint16_t>(index + 1);
        const char cell[3] = {kLowerHex[byte >> 4], kLowerHex[byte & 0xF], ' '};
        line.append(cell, sizeof cell);
        if (++in_row == 4) {
            if (i == 3) append_columns(line, s.label, s.item, s.comment);
            line += '\n';
            row_address = static_cast<std::uint16_t>(row_address + 4);
            in_row = 0;
        }
    }
    if (in_row != 0) {
        if (count < 4) {
            line.append(3 * (4 - count), ' ');
            append_columns(line, s.label, s.item, s.comment);
        }
        line += '\n';
    }
    out_file_text(line);
    return static_cast<int>(count);
}

}  // namespace

int disassemble_instruction(Bytes bytes, std::uint16_t& index, std::uint16_t address, std::uint16_t base,
                            const SymbolIndex& symbols) {
    const std::size_t start = index;
    const std::size_t available = start < bytes.size() ? bytes.size() - start : 0;
    if (available == 0) return 0;

    Scratch& s = scratch();
    const std::uint16_t offset = static_cast<std::uint16_t>(address - base);
    std::size_t item_size = 0;
    if (has_symbols_at(symbols, offset)) {
        lookup_symbol(symbols, LookupMode::Comment, s.comment, offset);
        lookup_symbol(symbols, LookupMode::Label, s.label, offset);
        item_size = lookup_symbol(symbols, LookupMode::Data, s.item, offset);
    } else {  // as the three lookups would leave them, at a third of the cost
        s.comment.clear();
        s.label.clear();
        s.item.clear();
    }
    if (item_size != 0) {
        // The end of the line cuts the item short: list what is there.
        return list_data_item(bytes, index, address, std::min(item_size, available), s);
    }

    // Choose the template from the prefix bytes.
    auto at = [&](std::size_t k) { return byte_at(bytes, start + k); };
    const std::uint8_t first = at(0);
    MnemonicTemplate pattern;
    char letter = 0;
    std::size_t length = 1;  // bytes that select the template
    bool four_byte = false;
    if (first == 0xCB) {
        pattern = cb_table[at(1)];
        length = 2;
    } else if (first == 0xED) {
        pattern = ed_table[at(1)];
        length = 2;
    } else if (first == 0xDD || first == 0xFD) {
        letter = first == 0xDD ? 'X' : 'Y';
        if (at(1) == 0xCB) {
            pattern = index_cb_table[at(3)];
            length = 4;
            four_byte = true;
        } else {
            pattern = index_table[at(1)];
            length = 2;
        }
    } else {
        pattern = opcode_table[first];
    }

    // The operand bytes that follow, in the order they are read: the
    // displacement of (I%+^) first, then the one value "*", "@" or "~".
    // One pass over the template; of "*", "@" and "~" the first in that
    // order counts (a template holds at most one of them).
    bool has_displacement = false;
    bool has_byte = false, has_relative = false, has_word = false;
    for (char c : pattern) {
        has_displacement |= c == '^';
        has_byte |= c == '*';
        has_relative |= c == '@';
        has_word |= c == '~';
    }
    const char value_kind = has_byte ? '*' : has_relative ? '@' : has_word ? '~' : 0;
    std::size_t total = length + (has_displacement ? 1 : 0);
    if (value_kind == '*' || (value_kind == '@' && !four_byte)) total += 1;
    if (value_kind == '~') total += 2;

    char line[kLineLength];
    std::memset(line, ' ', kLineLength - 1);
    line[kLineLength - 1] = '\n';
    const char address_text[6] = {'0', 'x', kUpperHex[address >> 12], kUpperHex[(address >> 8) & 0xF],
                                  kUpperHex[(address >> 4) & 0xF], kUpperHex[address & 0xF]};
    std::memcpy(line, address_text, sizeof address_text);

    // At most four cells of "%02X ".
    char cells_text[12];
    const std::size_t consumed = total <= available ? total : available;
    for (std::size_t k = 0; k < consumed; ++k) {
        std::uint8_t byte = at(k);
        cells_text[3 * k] = kUpperHex[byte >> 4];
        cells_text[3 * k + 1] = kUpperHex[byte & 0xF];
        cells_text[3 * k + 2] = ' ';
    }
    const std::string_view cells(cells_text, 3 * consumed);

    std::string& text = s.text;
    text.clear();
    if (total > available) {
        // The instruction needs bytes that the line does not have: show the
        // bytes that are there as data.
        text += "DB ";
        for (std::size_t k = 0; k < consumed; ++k) {
            if (k > 0) text += ',';
            text += "0x";
            text += kUpperHex[at(k) >> 4];
            text += kUpperHex[at(k) & 0xF];
        }
    } else {
        auto key_of = [&](std::size_t k) { return static_cast<std::uint16_t>(address + k - base); };
        std::size_t next = length;
        if (has_displacement) {
            lookup_symbol(symbols, LookupMode::Displacement, s.displacement, key_of(next));
            if (no_name(s.displacement)) append_decimal(s.displacement, at(next));
            ++next;
        }
        std::string& operand = s.operand;
        operand.clear();
        if (value_kind == '*') {
            lookup_symbol(symbols, LookupMode::Byte, operand, key_of(next));
            if (no_name(operand)) append_decimal(operand, at(next));
            ++next;
        } else if (value_kind == '@') {
            std::size_t k = four_byte ? 2 : next++;
            lookup_symbol(symbols, LookupMode::Relative, operand, key_of(k));
            if (no_name(operand)) {
                std::uint8_t v = at(k);
                operand += v >= 0x80 ? '-' : '+';
                append_decimal(operand, v >= 0x80 ? 256u - v : v);
            }
        } else if (value_kind == '~') {
            lookup_symbol(symbols, LookupMode::Word, operand, key_of(next));
            if (no_name(operand)) append_decimal(operand, static_cast<unsigned>(at(next) | (at(next + 1) << 8)));
            next += 2;
        }
        // Fill the template. Names go in as they are: a placeholder
        // character inside a name is not filled again.
        std::size_t run = 0;  // start of the plain characters not yet copied
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            const char c = pattern[k];
            const bool placeholder = c == '%' || (c == '^' && has_displacement) || (c == value_kind && c != 0);
            if (!placeholder) continue;
            text.append(pattern.data() + run, k - run);
            run = k + 1;
            if (c == '%') {
                text += letter != 0 ? letter : c;
            } else if (c == '^') {
                text += until_zero(s.displacement);
            } else {
                text += until_zero(operand);
            }
        }
        text.append(pattern.data() + run, pattern.size() - run);
    }

    put_column(line, kCellsColumn, cells, 11);
    put_column(line, kLabelColumn, s.label, 8);
    put_column(line, kTextColumn, text, 20);
    put_column(line, kCommentColumn, s.comment, 30);
    out_file_text({line, kLineLength});
    index = static_cast<std::uint16_t>(index + consumed);
    return static_cast<int>(consumed);
}

}  // namespace brivel

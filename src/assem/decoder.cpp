#include "assem/decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "assem/mnemonic_tables.h"
#include "common/number_writers.h"
#include "common/output.h"

// An instruction is listed in three steps: decode (the template row and
// the operand bytes), instruction_text (the operands' names or numbers put
// into the template) and print_line (the columns). A data item recorded in
// the symbol table at the place skips the first two: its bytes are listed
// as they are. A code file's instruction is decoded the same way, then has
// a text step of its own (code_instruction_text: the code's labels, and
// the MTX assembler's hexadecimal) and a line of fixed-size copies
// (print_code_line).
//
// A block of thousands of instructions is the hot path of the listing: no
// step allocates, texts go in a run at a time, and a line is laid out in a
// fixed buffer.

namespace brivel {

namespace {

// A lookup's text ends at its first zero byte, wherever the name or comment
// in the table goes on. The texts are short names, or a comment of which a
// column shows 30 characters: a plain loop costs less than a call of memchr.
std::string_view until_zero(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && text[length] != '\0') ++length;
    return text.substr(0, length);
}

// "%02X " or "%02x " for each byte: at most four cells, 12 characters.
// Setting bit 5 of a digit gives its lower-case form, as in put_hex; a
// pair is moved and cased as one 16-bit value.
std::string_view hex_cells(const std::uint8_t* bytes, std::size_t count, HexCase letters, char (&cells)[12]) {
    const std::uint16_t lower = letters == HexCase::Lower ? 0x2020 : 0;
    for (std::size_t k = 0; k < count; ++k) {
        std::uint16_t pair;
        std::memcpy(&pair, kHexByteDigits[bytes[k]].data(), 2);
        pair |= lower;
        std::memcpy(cells + 3 * k, &pair, 2);
        cells[3 * k + 2] = ' ';
    }
    return {cells, 3 * count};
}

// "0x%04X": the start of an instruction line or a data row, two digits of
// the pair table a byte.
void put_address(char* text, std::uint16_t address) {
    text[0] = '0';
    text[1] = 'x';
    put_hex_byte(put_hex_byte(text + 2, static_cast<std::uint8_t>(address >> 8)), static_cast<std::uint8_t>(address));
}

struct Scratch {
    std::string_view label;  // a view of the symbol index's names
    std::string comment, item;
};

// One buffer set for the whole run: the listing of a block calls the
// decoder thousands of times and the texts are rebuilt on each call.
Scratch scratch_buffers;

Scratch& scratch() { return scratch_buffers; }

// ---- Step 1: decode.

// The placeholder characters of the templates, a bit each.
constexpr unsigned kLetterBit = 1, kDisplacementBit = 2, kByteBit = 4, kRelativeBit = 8, kWordBit = 16;
constexpr auto kPlaceholderBits = [] {
    std::array<std::uint8_t, 256> bits{};
    bits['%'] = kLetterBit;
    bits['^'] = kDisplacementBit;
    bits['*'] = kByteBit;
    bits['@'] = kRelativeBit;
    bits['~'] = kWordBit;
    return bits;
}();

// Of "*", "@" and "~" the first in that order counts (a template holds at
// most one of them).
char value_kind_of(unsigned bits) {
    return (bits & kByteBit) != 0       ? '*'
           : (bits & kRelativeBit) != 0 ? '@'
           : (bits & kWordBit) != 0     ? '~'
                                        : 0;
}

// Where an instruction sends the program, if anywhere.
enum class Reach : std::uint8_t { None, Absolute, Relative, Restart };

// Where a row's instruction sends the program: JP and CALL to their word,
// JR and DJNZ by their displacement, RST to its restart address.
Reach reach_of(MnemonicTemplate pattern) {
    if (pattern.starts_with("JP ") || pattern.starts_with("CALL ")) {
        return pattern.find('~') != MnemonicTemplate::npos ? Reach::Absolute : Reach::None;
    }
    if (pattern.starts_with("JR ") || pattern.starts_with("DJNZ ")) return Reach::Relative;
    if (pattern.starts_with("RST ")) return Reach::Restart;
    return Reach::None;
}

// What a template row makes of an instruction, the same for every
// instruction of the row: its placeholders, where its operand bytes stand
// and how many bytes it takes.
struct RowShape {
    bool known = false;                // gathered yet
    Reach reach = Reach::None;         // where a jump, call or restart goes
    char value_kind = 0;               // the one value placeholder: '*', '@', '~', or none
    bool has_displacement = false;     // "^", the d of (I%+d)
    std::uint8_t displacement_at = 0;  // positions from the first byte
    std::uint8_t value_at = 0;
    std::uint8_t size = 0;             // the bytes the instruction takes
    std::uint32_t filled = 0;          // a bit for each character of the template to fill
};
using TableShapes = std::array<RowShape, 256>;

// The shapes of the rows of the five tables. The tables are constant, and
// scanning a row's characters on every instruction cost as much as the rest
// of decode; each row is scanned once, when first decoded, so that a short
// listing pays for the few rows it uses and not for all 1,280.
struct RowShapes {
    TableShapes opcode, cb, ed, index, index_cb;
};

RowShapes& row_shapes() {
    static RowShapes shapes;
    return shapes;
}

// The first decoding of a row: its characters scanned. length is the
// number of bytes that select the row (the prefixes and the opcode);
// in the four-byte forms (DD CB d op, FD CB d op) the "@" is the d.
[[gnu::noinline]] void gather_shape(MnemonicTemplate pattern, std::uint8_t length, bool four_byte, RowShape& r) {
    unsigned bits = 0;
    for (char c : pattern) bits |= kPlaceholderBits[static_cast<unsigned char>(c)];
    r.value_kind = value_kind_of(bits);
    r.has_displacement = (bits & kDisplacementBit) != 0;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char c = pattern[k];
        if (c == '%' || c == '^' || (c == r.value_kind && c != 0)) r.filled |= 1u << k;
    }
    r.reach = reach_of(pattern);
    // The operand bytes follow in the order they are read: the displacement
    // of (I%+^) first, then the value.
    r.displacement_at = length;
    const auto next = static_cast<std::uint8_t>(length + (r.has_displacement ? 1 : 0));
    r.value_at = r.value_kind == '@' && four_byte ? 2 : next;
    r.size = next;
    if (r.value_kind == '*' || (r.value_kind == '@' && !four_byte)) r.size += 1;
    if (r.value_kind == '~') r.size += 2;
    r.known = true;
}

// An instruction as its bytes give it: the template row, chosen through the
// prefix bytes, its shape, and the bytes.
struct Instruction : RowShape {
    MnemonicTemplate pattern;
    char letter = 0;             // the index register: 'X' after DD, 'Y' after FD
    std::uint8_t count = 0;      // of the size bytes, the ones the buffer holds
    std::uint8_t bytes[4] = {};  // the count bytes, as read (and after them what the buffer holds)
};

// Decoding and filling are most of the cost of a line, and each has more
// than one caller (the ASSEM listing, a code file's two passes): made
// inline into each, they cost a sixth less.
[[gnu::always_inline]] inline Instruction decode(Bytes bytes, std::size_t start, std::size_t available) {
    auto at = [&](std::size_t k) { return byte_at(bytes, start + k); };
    RowShapes& shapes = row_shapes();
    Instruction in;
    auto choose = [&](const MnemonicTable& table, TableShapes& rows, std::uint8_t row, std::uint8_t length,
                      bool four_byte) __attribute__((always_inline)) {
        in.pattern = table[row];
        RowShape& shape = rows[row];
        if (!shape.known) gather_shape(in.pattern, length, four_byte, shape);
        static_cast<RowShape&>(in) = shape;
    };
    const std::uint8_t first = at(0);
    if (first == 0xCB) {
        choose(cb_table, shapes.cb, at(1), 2, false);
    } else if (first == 0xED) {
        choose(ed_table, shapes.ed, at(1), 2, false);
    } else if (first == 0xDD || first == 0xFD) {
        in.letter = first == 0xDD ? 'X' : 'Y';
        if (at(1) == 0xCB) {
            choose(index_cb_table, shapes.index_cb, at(3), 4, true);
        } else {
            choose(index_table, shapes.index, at(1), 2, false);
        }
    } else {
        choose(opcode_table, shapes.opcode, first, 1, false);
    }

    // No template takes more than the four bytes an instruction can hold.
    // The caller's available is what the buffer holds from start on.
    const std::size_t count = std::min<std::size_t>({in.size, available, sizeof in.bytes});
    const std::uint8_t* from = bytes.subspan(start, std::min(available, sizeof in.bytes)).data();
    if (available >= sizeof in.bytes) {
        std::memcpy(in.bytes, from, sizeof in.bytes);  // one load; those past count are not used
    } else {
        for (std::size_t k = 0; k < sizeof in.bytes; ++k) {
            if (k < count) in.bytes[k] = from[k];
        }
    }
    in.count = static_cast<std::uint8_t>(count);
    return in;
}

// ---- Step 2: the instruction text.

// The text of an instruction, laid out in a fixed buffer. Its column shows
// 20 characters, and the text keeps more than that: a name longer than the
// room is cut where the column would cut it. The writes are bounded by the
// buffer.
class InstructionText {
public:
    static constexpr std::size_t kShown = 20;  // the text column
    static constexpr std::size_t kCapacity = 32;
    static_assert(kCapacity >= kShown, "the column is copied whole from the buffer");
    InstructionText() { std::memset(text_, ' ', kCapacity); }
    // The text, and spaces after it up to the capacity.
    const char* padded() const { return text_; }
    // The parts are a few characters each: a loop costs less than memcpy.
    void put(std::string_view part) {
        const std::size_t n = std::min(part.size(), kCapacity - size_);
        for (std::size_t k = 0; k < n; ++k) text_[size_ + k] = part[k];
        size_ += n;
    }
    void put(char c) {
        if (size_ < kCapacity) text_[size_++] = c;
    }

private:
    char text_[kCapacity];
    std::size_t size_ = 0;
};

std::string_view decimal_text(char (&buffer)[kNumberTextSize], unsigned value) {
    return {buffer, static_cast<std::size_t>(put_decimal(buffer, value) - buffer)};
}

// A displacement as stored: a sign and a magnitude (the bytes 18 FE are
// JR -2).
std::string_view signed_text(char (&buffer)[kNumberTextSize], std::uint8_t v) {
    buffer[0] = v >= 0x80 ? '-' : '+';
    return {buffer, static_cast<std::size_t>(put_decimal(buffer + 1, v >= 0x80 ? 256u - v : v) - buffer)};
}

// The template with its placeholders filled. Names go in as they are: a
// placeholder character inside a name is not filled again.
[[gnu::always_inline]] inline void fill_template(const Instruction& in, std::string_view displacement,
                                                 std::string_view operand, InstructionText& out) {
    const MnemonicTemplate pattern = in.pattern;
    std::size_t run = 0;  // start of the plain characters not yet copied
    for (std::uint32_t filled = in.filled; filled != 0; filled &= filled - 1) {
        const auto k = static_cast<std::size_t>(std::countr_zero(filled));
        const char c = pattern[k];
        out.put(pattern.substr(run, k - run));
        run = k + 1;
        if (c == '%') {
            out.put(in.letter != 0 ? in.letter : c);
        } else if (c == '^') {
            out.put(displacement);
        } else {
            out.put(operand);
        }
    }
    out.put(pattern.substr(run));
}

// An instruction that needs bytes the buffer does not have is shown as
// "DB 0x..,0x.." of the bytes that are there.
void put_cut_short_text(const Instruction& in, InstructionText& out) {
    out.put("DB ");
    for (std::size_t k = 0; k < in.count; ++k) {
        char number[5] = {',', '0', 'x'};  // ",0x" and two digits
        put_hex(number + 3, in.bytes[k], 2);
        out.put(k > 0 ? std::string_view(number, 5) : std::string_view(number + 1, 4));
    }
}

// The instruction's text: each operand the name that the symbol table
// gives its first byte, or else its number.
void instruction_text(const Instruction& in, const SymbolIndex& symbols, std::uint16_t address, std::uint16_t base,
                      InstructionText& out) {
    if (in.count < in.size) return put_cut_short_text(in, out);
    auto key_of = [&](std::size_t k) { return static_cast<std::uint16_t>(address + k - base); };
    char displacement_buffer[kNumberTextSize];
    std::string_view displacement;
    if (in.has_displacement) {
        displacement = shown_name(symbols, LookupMode::Displacement, key_of(in.displacement_at));
        if (displacement.empty()) displacement = decimal_text(displacement_buffer, in.bytes[in.displacement_at]);
    }
    char operand_buffer[kNumberTextSize];
    std::string_view operand;
    if (in.value_kind != 0) {
        const std::uint8_t v = in.bytes[in.value_at];
        const std::uint16_t key = key_of(in.value_at);
        if (in.value_kind == '*') {
            operand = shown_name(symbols, LookupMode::Byte, key);
            if (operand.empty()) operand = decimal_text(operand_buffer, v);
        } else if (in.value_kind == '@') {
            // Shown as stored, not as the target.
            operand = shown_name(symbols, LookupMode::Relative, key);
            if (operand.empty()) operand = signed_text(operand_buffer, v);
        } else {
            operand = shown_name(symbols, LookupMode::Word, key);
            if (operand.empty()) operand = decimal_text(operand_buffer, v | (in.bytes[in.value_at + 1] << 8));
        }
    }
    fill_template(in, displacement, operand, out);
}

// ---- Step 2 of a code file: its own labels, and the MTX assembler's
// hexadecimal for words and addresses.

// Where the instruction at address sends the program, when it is a jump,
// a call or a restart whose bytes are all there.
bool reached_address(const Instruction& in, std::uint16_t address, std::uint16_t& target) {
    if (in.count < in.size) return false;
    switch (in.reach) {
        case Reach::None:
            return false;
        case Reach::Absolute:
            target = static_cast<std::uint16_t>(in.bytes[in.value_at] | (in.bytes[in.value_at + 1] << 8));
            return true;
        case Reach::Relative:
            // From the byte after the instruction, prefixes included.
            target = static_cast<std::uint16_t>(address + in.size + static_cast<std::int8_t>(in.bytes[in.value_at]));
            return true;
        case Reach::Restart:
            // The restart's address is in its opcode, the last byte.
            target = in.bytes[in.size - 1] & 0x38;
            return true;
    }
    return false;
}

// "#%0<digits>X", the MTX assembler's hexadecimal, or "L%04X" where the
// code has a label at that address (the place of a jump, a call or a
// restart).
std::string_view place_text(char (&buffer)[kNumberTextSize], std::uint16_t address, int digits, bool labelled) {
    buffer[0] = labelled ? 'L' : '#';
    return {buffer, static_cast<std::size_t>(put_hex(buffer + 1, address, labelled ? 4 : digits) - buffer)};
}

void code_instruction_text(const Instruction& in, const CodeLabels& labels, std::uint16_t address,
                           InstructionText& out) {
    if (in.count < in.size) return put_cut_short_text(in, out);
    std::uint16_t target = 0;
    const bool reaches = reached_address(in, address, target);
    char operand_buffer[kNumberTextSize];
    if (in.reach == Reach::Restart) {
        out.put("RST ");
        out.put(place_text(operand_buffer, target, 2, labels.has(target)));
        return;
    }
    std::string_view operand;
    if (reaches) {
        operand = place_text(operand_buffer, target, 4, labels.has(target));
    } else if (in.value_kind == '*') {
        operand = decimal_text(operand_buffer, in.bytes[in.value_at]);
    } else if (in.value_kind == '@') {  // the d of DD CB d op
        operand = signed_text(operand_buffer, in.bytes[in.value_at]);
    } else if (in.value_kind == '~') {
        const auto word = static_cast<std::uint16_t>(in.bytes[in.value_at] | (in.bytes[in.value_at + 1] << 8));
        operand = place_text(operand_buffer, word, 4, false);
    }
    char displacement_buffer[kNumberTextSize];
    const std::string_view displacement =
        in.has_displacement ? decimal_text(displacement_buffer, in.bytes[in.displacement_at]) : std::string_view{};
    fill_template(in, displacement, operand, out);
}

// ---- Step 3: the line.

// "0x%04X  " and "%-11.11s %-8.8s %-20.20s %-30.30s\n": 80 spaces and a
// line end, with each text copied into its column, cut to the column's
// width.
constexpr std::size_t kCellsColumn = 8;
constexpr std::size_t kLabelColumn = kCellsColumn + 11 + 1;
constexpr std::size_t kTextColumn = kLabelColumn + 8 + 1;
constexpr std::size_t kCommentColumn = kTextColumn + 20 + 1;
constexpr std::size_t kLineLength = kCommentColumn + 30 + 1;

void put_column(char* line, std::size_t column, std::string_view text, std::size_t width) {
    std::memcpy(line + column, text.data(), std::min(text.size(), width));
}

// A text from the table, cut at its first zero byte and at the column's
// width: only the characters the column can show are looked at. Most lines
// have no label and no comment, and then nothing is done.
void put_table_column(char* line, std::size_t column, std::string_view text, std::size_t width) {
    if (text.empty()) return;
    put_column(line, column, until_zero(text.substr(0, width)), width);
}

// An instruction line, or the first row of a data item: its cells fill the
// 11 columns and the space after them exactly (four cells are 12
// characters, and the last is a space), so the 11 characters of the cells'
// buffer, spaces after the cells, are copied whole. The label and the comment are the
// table's bytes and end at a zero byte; the cells and the text hold none
// (the operands were cut at theirs, and a data item's text shows every
// unprintable byte as '.').
char* print_line(LineBuffer& lines, std::uint16_t address, const char (&cells)[12], std::string_view label,
                 std::string_view comment) {
    char* const line = lines.claim<kLineLength>();
    std::memset(line, ' ', kLineLength - 1);
    line[kLineLength - 1] = '\n';
    put_address(line, address);
    std::memcpy(line + kCellsColumn, cells, 11);
    put_table_column(line, kLabelColumn, label, 8);
    put_table_column(line, kCommentColumn, comment, 30);
    return line;
}

// The first row of a data item: its text is the item's, of any length.
void print_line(LineBuffer& lines, std::uint16_t address, const char (&cells)[12], std::string_view label,
                std::string_view text, std::string_view comment) {
    put_column(print_line(lines, address, cells, label, comment), kTextColumn, text, 20);
}

// An instruction line: its text is padded with spaces to more than its
// column, which takes one copy of a fixed size.
void print_line(LineBuffer& lines, std::uint16_t address, const char (&cells)[12], std::string_view label,
                const InstructionText& text, std::string_view comment) {
    std::memcpy(print_line(lines, address, cells, label, comment) + kTextColumn, text.padded(), InstructionText::kShown);
}

// A code file's line: no comment, and a label of its own, "L%04X:" with
// the line's address, where labelled.
void print_code_line(LineBuffer& lines, std::uint16_t address, const char (&cells)[12], bool labelled,
                     const InstructionText& text) {
    char* const line = print_line(lines, address, cells, {}, {});
    if (labelled) {
        line[kLabelColumn] = 'L';
        put_hex_byte(put_hex_byte(line + kLabelColumn + 1, static_cast<std::uint8_t>(address >> 8)),
                     static_cast<std::uint8_t>(address));
        line[kLabelColumn + 5] = ':';
    }
    std::memcpy(line + kTextColumn, text.padded(), InstructionText::kShown);
}

// A data item: its bytes in rows of four ("%02x " cells), the label, item
// text and comment on the first row; the later rows are the address and
// the cells alone.
int list_data_item(Region& walk, std::size_t count, Scratch& s, LineBuffer& lines) {
    const std::uint16_t address = walk.address();
    for (std::size_t row = 0; row < count; row += 4) {
        std::uint8_t row_bytes[4];
        const std::size_t in_row = std::min<std::size_t>(4, count - row);
        for (std::size_t k = 0; k < in_row; ++k) row_bytes[k] = walk.read_byte();
        char cells_text[12] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        const std::string_view cells = hex_cells(row_bytes, in_row, HexCase::Lower, cells_text);
        const std::uint16_t row_address = static_cast<std::uint16_t>(address + row);
        if (row == 0) {
            print_line(lines, row_address, cells_text, s.label, s.item, s.comment);
            continue;
        }
        char start[8] = {0, 0, 0, 0, 0, 0, ' ', ' '};
        put_address(start, row_address);
        lines.text({start, sizeof start}).text(cells).character('\n');
    }
    return static_cast<int>(count);
}

}  // namespace

int disassemble_instruction(Region& walk, std::uint16_t base, const SymbolIndex& symbols) {
    LineBuffer lines;
    const int count = disassemble_instruction(walk, base, symbols, lines);
    lines.send();
    return count;
}

int disassemble_instruction(Region& walk, std::uint16_t base, const SymbolIndex& symbols, LineBuffer& lines) {
    const Bytes bytes = walk.bytes();
    const std::size_t start = walk.index();
    const std::uint16_t address = walk.address();
    const std::size_t available = start < bytes.size() ? bytes.size() - start : 0;
    if (available == 0) return 0;

    Scratch& s = scratch();
    const std::uint16_t offset = static_cast<std::uint16_t>(address - base);
    std::size_t item_size = 0;
    s.label = {};
    s.comment.clear();
    if (const SymbolIndex::Answers* at = symbols_at(symbols, offset)) {
        s.label = shown_name(symbols, at->label, true);
        if (at->comment != 0) record_text(symbols, at->comment, s.comment);
        if (at->data != 0) item_size = record_text(symbols, at->data, s.item);
    }
    if (item_size != 0) {
        // The end of the line cuts the item short: list what is there.
        return list_data_item(walk, std::min(item_size, available), s, lines);
    }

    const Instruction in = decode(bytes, start, available);
    InstructionText text;
    instruction_text(in, symbols, address, base, text);
    char cells_text[12] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    hex_cells(in.bytes, in.count, HexCase::Upper, cells_text);
    print_line(lines, address, cells_text, s.label, text, s.comment);
    walk.skip(in.count);
    return in.count;
}

void mark_code_places(Bytes code, std::uint16_t base, std::span<std::uint8_t> marks, std::uint8_t start_mark,
                      std::uint8_t reached_mark) {
    const std::size_t length = std::min(code.size(), marks.size());
    for (std::size_t offset = 0; offset < length;) {
        const Instruction in = decode(code, offset, length - offset);
        marks[offset] |= start_mark;
        std::uint16_t target = 0;
        const auto address = static_cast<std::uint16_t>(base + offset);
        if (reached_address(in, address, target)) {
            const auto reached = static_cast<std::uint16_t>(target - base);
            if (reached < length) marks[reached] |= reached_mark;
        }
        offset += in.count;
    }
}

int disassemble_code(Region& walk, const CodeLabels& labels, LineBuffer& lines) {
    const Bytes bytes = walk.bytes();
    const std::size_t start = walk.index();
    const std::uint16_t address = walk.address();
    const std::size_t available = start < bytes.size() ? bytes.size() - start : 0;
    if (available == 0) return 0;

    const Instruction in = decode(bytes, start, available);
    InstructionText text;
    code_instruction_text(in, labels, address, text);
    char cells_text[12] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    hex_cells(in.bytes, in.count, HexCase::Upper, cells_text);
    print_code_line(lines, address, cells_text, labels.has(address), text);
    walk.skip(in.count);
    return in.count;
}

}  // namespace brivel

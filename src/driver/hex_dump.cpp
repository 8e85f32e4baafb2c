#include "driver/hex_dump.h"

#include <array>
#include <string>
#include <vector>

#include "driver/output.h"

namespace brivel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// "0x%04X " for the start of a row.
void append_row_address(std::string& line, std::uint16_t address) {
    line += "0x";
    line += kHexDigits[address >> 12];
    line += kHexDigits[(address >> 8) & 0xF];
    line += kHexDigits[(address >> 4) & 0xF];
    line += kHexDigits[address & 0xF];
    line += ' ';
}

}  // namespace

int hex_dump(std::string_view heading, std::uint16_t& cursor, Bytes buffer, std::uint16_t& index,
             std::uint16_t count, bool print) {
    if (!print) {
        cursor = static_cast<std::uint16_t>(cursor + count);
        index = static_cast<std::uint16_t>(index + count);
        out_flush();
        return 0;
    }

    // The whole dump is built as one text; a row's character column is
    // written when the next row begins (or the dump ends), so the line after
    // the heading holds only the tab before the empty text of "row -1".
    std::string text;
    text.reserve(heading.size() + 2 + (static_cast<std::size_t>(count) / 16 + 1) * 72);
    text.append(heading);
    text += '\n';

    std::array<char, 16> row_text;
    row_text.fill(' ');
    std::size_t row_cells = 16;
    std::size_t row_text_length = 0;  // the text before the first row is empty

    for (std::uint32_t i = 0; i < count; ++i) {
        if (i % 16 == 0) {
            text.append(3 * (16 - row_cells), ' ');
            text += '\t';
            text.append(row_text.data(), row_text_length);
            text += '\n';
            append_row_address(text, cursor);
            row_text.fill(' ');
            row_text_length = 16;
            row_cells = 0;
        }
        std::uint8_t byte = byte_at(buffer, index);
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
        text += ' ';
        ++row_cells;
        row_text[i % 16] = is_printable(byte) ? static_cast<char>(byte) : '.';
        cursor = static_cast<std::uint16_t>(cursor + 1);
        index = static_cast<std::uint16_t>(index + 1);
    }

    if (count > 0) {
        text.append(3 * (16 - row_cells), ' ');
        text += '\t';
        text.append(row_text.data(), row_text.size());
        text += "\n\n";
    } else {
        text += '\n';
    }
    out_text(text);
    out_flush();
    return 0;
}

int dump_remaining(InputFile& file, std::uint16_t& cursor, std::uint16_t from, std::uint16_t to) {
    std::uint16_t count = static_cast<std::uint16_t>(to - from);
    std::vector<std::uint8_t> buffer;
    if (!allocate_region(buffer, count)) {
        out_format("Could not alloc memory for memory (%d).\n", count);
        return -1;
    }
    read_bytes(file, buffer);
    std::uint16_t index = 0;
    hex_dump("Remaining File Dump:", cursor, buffer, index, count, true);
    out_text("\n");
    out_flush();
    return 0;
}

}  // namespace brivel

#include "driver/hex_dump.h"

#include <string>
#include <vector>

#include "driver/output.h"

namespace brivel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

int hex_dump(std::string_view heading, std::uint16_t& cursor, Bytes buffer, std::uint16_t& index,
             std::uint16_t count, bool print) {
    if (!print) {
        cursor = static_cast<std::uint16_t>(cursor + count);
        index = static_cast<std::uint16_t>(index + count);
        out_flush();
        return 0;
    }

    // The whole dump is built as one text, one row at a time. The line after
    // the heading holds only a tab: the character column of "row -1", which
    // is empty. Every row is then its address, sixteen cells (blank ones
    // past the end) and its character column.
    std::string text;
    text.reserve(heading.size() + 4 + (static_cast<std::size_t>(count) / 16 + 1) * 73);
    text.append(heading);
    text += '\n';
    if (count == 0) {
        text += '\n';
    } else {
        text += "\t\n";
        for (std::uint32_t start = 0; start < count; start += 16) {
            char row[80];  // "0x%04X ", 16 cells of 3, a tab, 16 characters, a newline: 73
            char* out = row;
            *out++ = '0';
            *out++ = 'x';
            *out++ = kHexDigits[cursor >> 12];
            *out++ = kHexDigits[(cursor >> 8) & 0xF];
            *out++ = kHexDigits[(cursor >> 4) & 0xF];
            *out++ = kHexDigits[cursor & 0xF];
            *out++ = ' ';
            char characters[16];
            std::uint32_t cells = count - start < 16 ? count - start : 16;
            for (std::uint32_t k = 0; k < 16; ++k) {
                if (k < cells) {
                    std::uint8_t byte = byte_at(buffer, index);
                    *out++ = kHexDigits[byte >> 4];
                    *out++ = kHexDigits[byte & 0xF];
                    characters[k] = is_printable(byte) ? static_cast<char>(byte) : '.';
                    cursor = static_cast<std::uint16_t>(cursor + 1);
                    index = static_cast<std::uint16_t>(index + 1);
                } else {
                    *out++ = ' ';
                    *out++ = ' ';
                    characters[k] = ' ';
                }
                *out++ = ' ';
            }
            *out++ = '\t';
            for (char c : characters) *out++ = c;
            *out++ = '\n';
            text.append(row, static_cast<std::size_t>(out - row));
        }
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

#include "assem/symbol_dump.h"

#include <string>

#include "assem/symbol_table.h"
#include "common/output.h"

namespace brivel {

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";

// "%0*x" of a plain (unreduced) sum: at least min_digits digits.
void append_hex(std::string& text, std::uint32_t value, int min_digits) {
    char buffer[8];
    int count = 0;
    do {
        buffer[count++] = kLowerHex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = count; i < min_digits; ++i) text += '0';
    while (count > 0) text += buffer[--count];
}

// The name in dump form: unprintable characters as '.', then a line end.
void dump_name(Bytes table, const SymbolRecord& record) {
    std::string text;
    for (std::size_t i = 0; i < record.name_length; ++i) {
        std::uint8_t c = byte_at(table, record.name + i) & 0x7F;
        text += is_printable(c) ? static_cast<char>(c) : '.';
    }
    text += '\n';
    out_file_text(text);
}

void dump_lists(Bytes table, const SymbolRecord& record, std::uint16_t base) {
    static constexpr const char* kHeadings[3] = {
        "              1 byte ptrs: 0x",
        "\n              2 byte ptrs: 0x",
        "\n              3 byte ptrs: 0x",
    };
    std::string text;
    for (int list = 0; list < 3; ++list) {
        const PtrList& ptrs = record.ptrs[list];
        text += kHeadings[list];
        append_hex(text, ptrs.count, 2);
        text += " - ";
        for (std::size_t i = 0; i < ptrs.count; ++i) {
            std::uint16_t offset = pointer_at(table, ptrs, i);
            text += "0x";
            append_hex(text, offset, 4);
            text += " (0x";
            append_hex(text, static_cast<std::uint32_t>(offset) + base, 4);
            text += ") ";
        }
    }
    text += '\n';
    out_text(text);
}

// The comment text in dump form, read up to the FF whatever the length
// says: a run byte as its spaces, anything unprintable (0x80 too) as '.'.
void dump_comment(Bytes table, const SymbolRecord& record) {
    std::string text;
    for (std::size_t i = record.length_at + 1; i + 1 < record.end; ++i) {
        std::uint8_t byte = byte_at(table, i);
        if (byte >= 0x81 && byte <= 0xFE) {
            text.append(byte & 0x7F, ' ');
        } else {
            text += is_printable(byte) ? static_cast<char>(byte) : '.';
        }
    }
    text += '\n';
    out_file_text(text);
}

}  // namespace

int dump_symbol_table(Bytes table, std::uint16_t length, std::uint16_t base) {
    Bytes t = symbol_table_view(table, length);
    std::size_t position = 0;
    SymbolRecord record;
    while (position < t.size()) {
        const std::uint8_t kind_byte = t[position];
        const SymbolKind kind = symbol_kind(kind_byte);
        if (kind == SymbolKind::End) return 0;
        if (kind == SymbolKind::Unknown) {
            out_format("Unknown symbol type: %d.\n", kind_byte);
            out_flush();
            return -1;
        }
        if (!read_symbol_record(t, position, record)) {
            out_format("Symbol record at 0x%04x cut short by the end of the table.\n",
                       static_cast<unsigned>(position));
            return 0;
        }
        position = record.end;
        std::uint32_t address = static_cast<std::uint32_t>(record.offset) + base;
        switch (kind) {
            case SymbolKind::Number:
                out_text("Number  (00): String:      ");
                dump_name(t, record);
                dump_lists(t, record, base);
                break;
            case SymbolKind::Label:
                out_format("Label   (02): Offset:      0x%04x (0x%04x)\n", record.offset, address);
                out_text("              String:      ");
                dump_name(t, record);
                dump_lists(t, record, base);
                break;
            case SymbolKind::DB:
            case SymbolKind::DW:
            case SymbolKind::DS: {
                out_format("%s      (%02d): Offset:      0x%04x. (0x%04x) Size: 0x%02x. length: 0x%02x.\n",
                           data_directive(kind), kind_byte, record.offset, address, record.size, record.length);
                out_text("              String:      ");
                std::string text;
                std::uint16_t at = static_cast<std::uint16_t>(record.length_at);
                format_db_string(t, at, text);
                text += '\n';
                out_file_text(text);
                break;
            }
            case SymbolKind::Comment:
                out_format("Comment (08): Offset:      0x%04x. (0x%04x)             length: 0x%02x.\n",
                           record.offset, address, record.length);
                out_text("              String:      ");
                dump_comment(t, record);
                break;
            case SymbolKind::End:
            case SymbolKind::Unknown:
                break;
        }
    }
    return 0;
}

}  // namespace brivel

#include "assem/symbol_dump.h"

#include <string>
#include <string_view>

#include "assem/symbol_table.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/output.h"

namespace brivel {

namespace {

// "%0*x" of a plain (unreduced) sum: at least min_digits digits.
void append_hex(LineBuffer& line, std::uint32_t value, int min_digits) {
    line.hex(value, min_digits, HexCase::Lower);
}

// "Offset:      0x%04x" of the record's offset, and " (0x%04x)" of the
// address it stands for, with "." after the offset where a dot is given.
void append_offset(LineBuffer& line, std::uint16_t offset, std::uint32_t address, std::string_view dot) {
    line.text("Offset:      0x");
    append_hex(line, offset, 4);
    line.text(dot).text(" (0x");
    append_hex(line, address, 4);
    line.character(')');
}

// The name in dump form: unprintable characters as '.', then a line end.
void dump_name(LineBuffer& line, Bytes table, const SymbolRecord& record) {
    for (std::size_t i = 0; i < record.name_length; ++i) {
        std::uint8_t c = byte_at(table, record.name + i) & 0x7F;
        line.character(is_printable(c) ? static_cast<char>(c) : '.');
    }
    line.character('\n');
}

void dump_lists(LineBuffer& line, Bytes table, const SymbolRecord& record, std::uint16_t base) {
    static constexpr const char* kHeadings[3] = {
        "              1 byte ptrs: 0x",
        "\n              2 byte ptrs: 0x",
        "\n              3 byte ptrs: 0x",
    };
    for (int list = 0; list < 3; ++list) {
        const PtrList& ptrs = record.ptrs[list];
        line.text(kHeadings[list]);
        append_hex(line, ptrs.count, 2);
        line.text(" - ");
        for (std::size_t i = 0; i < ptrs.count; ++i) {
            std::uint16_t offset = pointer_at(table, ptrs, i);
            line.text("0x");
            append_hex(line, offset, 4);
            line.text(" (0x");
            append_hex(line, static_cast<std::uint32_t>(offset) + base, 4);
            line.text(") ");
        }
    }
    line.character('\n');
}

// The comment text in dump form, read up to the FF whatever the length
// says: a run byte as its spaces, anything unprintable (0x80 too) as '.'.
void dump_comment(LineBuffer& line, Bytes table, const SymbolRecord& record) {
    for (std::size_t i = record.length_at + 1; i + 1 < record.end; ++i) {
        std::uint8_t byte = byte_at(table, i);
        if (byte >= 0x81 && byte <= 0xFE) {
            for (int space = byte & 0x7F; space > 0; --space) line.character(' ');
        } else {
            line.character(is_printable(byte) ? static_cast<char>(byte) : '.');
        }
    }
    line.character('\n');
}

}  // namespace

bool dump_symbol_table(Bytes table, std::uint16_t length, std::uint16_t base) {
    Bytes t = symbol_table_view(table, length);
    std::size_t position = 0;
    SymbolRecord record;
    while (position < t.size()) {
        const std::uint8_t kind_byte = t[position];
        const SymbolKind kind = symbol_kind(kind_byte);
        if (kind == SymbolKind::End) return true;
        if (kind == SymbolKind::Unknown) {
            out_format("Unknown symbol type: %d.\n", kind_byte);
            out_flush();
            return false;
        }
        if (!read_symbol_record(t, position, record)) {
            out_format("Symbol record at 0x%04x cut short by the end of the table.\n",
                       static_cast<unsigned>(position));
            return true;
        }
        position = record.end;
        std::uint32_t address = static_cast<std::uint32_t>(record.offset) + base;
        LineBuffer line;
        switch (kind) {
            case SymbolKind::Number:
                line.text("Number  (00): String:      ");
                dump_name(line, t, record);
                dump_lists(line, t, record, base);
                break;
            case SymbolKind::Label:
                line.text("Label   (02): ");
                append_offset(line, record.offset, address, "");
                line.text("\n              String:      ");
                dump_name(line, t, record);
                dump_lists(line, t, record, base);
                break;
            case SymbolKind::DB:
            case SymbolKind::DW:
            case SymbolKind::DS: {
                line.text(data_directive(kind)).text("      (");
                if (kind_byte < 10) line.character('0');  // "%02d"
                line.decimal(kind_byte).text("): ");
                append_offset(line, record.offset, address, ".");
                line.text(" Size: 0x");
                append_hex(line, record.size, 2);
                line.text(". length: 0x");
                append_hex(line, record.length, 2);
                line.text(".\n              String:      ");
                std::string text;
                std::uint16_t at = static_cast<std::uint16_t>(record.length_at);
                format_db_string(t, at, text);
                line.text(text).character('\n');
                break;
            }
            case SymbolKind::Comment:
                line.text("Comment (08): ");
                append_offset(line, record.offset, address, ".");
                line.text("             length: 0x");
                append_hex(line, record.length, 2);
                line.text(".\n              String:      ");
                dump_comment(line, t, record);
                break;
            case SymbolKind::End:
            case SymbolKind::Unknown:
                break;
        }
        line.send();
    }
    return true;
}

}  // namespace brivel

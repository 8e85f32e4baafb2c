#include "assem/symbol_table.h"

#include <algorithm>

#include "driver/output.h"

namespace brivel {

namespace {

constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";

// "%0*x" / "%0*X" of a plain (unreduced) sum: at least min_digits digits.
void append_hex(std::string& text, std::uint32_t value, int min_digits, const char* digits) {
    char buffer[8];
    int count = 0;
    do {
        buffer[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = count; i < min_digits; ++i) text += '0';
    while (count > 0) text += buffer[--count];
}

bool is_data_kind(std::uint8_t kind) {
    return kind == static_cast<std::uint8_t>(SymbolKind::DB) || kind == static_cast<std::uint8_t>(SymbolKind::DW) ||
           kind == static_cast<std::uint8_t>(SymbolKind::DS);
}

char data_letter(std::uint8_t kind) {
    switch (kind) {
        case static_cast<std::uint8_t>(SymbolKind::DB):
            return 'B';
        case static_cast<std::uint8_t>(SymbolKind::DW):
            return 'W';
        default:
            return 'S';
    }
}

// Which pointer lists a mode searches: list 0, 1, 2 = ptrs1, ptrs2, ptrs3.
bool searches_list(LookupMode mode, bool is_label, int list) {
    switch (mode) {
        case LookupMode::Byte:
        case LookupMode::Displacement:
            return list == 0;
        case LookupMode::Word:
            return list == 1;
        case LookupMode::Relative:
            return list == 2 || (list == 0 && !is_label);
        default:
            return false;
    }
}

// One entry of the label listing: the name padded to 12 columns, then the
// address, four entries to a row.
void append_listing_entry(std::string& listing, Bytes table, const SymbolRecord& record, std::uint16_t base,
                          int& row) {
    std::size_t before = listing.size();
    listing.append(reinterpret_cast<const char*>(table.data() + record.name), record.name_length);
    listing.back() = static_cast<char>(listing.back() & 0x7F);
    std::size_t name_length = listing.size() - before;
    if (name_length < 12) listing.append(12 - name_length, ' ');
    listing += "  ";
    append_hex(listing, static_cast<std::uint32_t>(record.offset) + base, 4, kUpperHex);
    listing += "  ";
    row = row % 4 + 1;
    if (row == 3) listing += '\n';
}

}  // namespace

Bytes symbol_table_view(Bytes table, std::uint16_t length) {
    return table.first(std::min<std::size_t>(table.size(), length));
}

bool read_symbol_record(Bytes table, std::size_t position, SymbolRecord& record) {
    const std::size_t n = table.size();
    if (position >= n) return false;
    record = SymbolRecord{};
    record.kind = table[position];
    record.start = position;
    std::size_t at = position + 1;

    auto read_name = [&]() {
        record.name = at;
        while (at < n && (table[at] & 0x80) == 0) ++at;
        if (at >= n) return false;
        ++at;
        record.name_length = at - record.name;
        return true;
    };
    auto read_lists = [&]() {
        for (PtrList& list : record.ptrs) {
            if (at >= n) return false;
            list.count = table[at++];
            list.first = at;
            if (n - at < 2 * static_cast<std::size_t>(list.count)) return false;
            at += 2 * static_cast<std::size_t>(list.count);
        }
        return true;
    };
    auto read_offset = [&]() {
        if (n - at < 2) return false;
        record.offset = word_at(table, at);
        at += 2;
        return true;
    };

    switch (record.kind) {
        case static_cast<std::uint8_t>(SymbolKind::Number):
            if (!read_name() || !read_lists()) return false;
            break;
        case static_cast<std::uint8_t>(SymbolKind::Label):
            if (!read_offset() || !read_name() || !read_lists()) return false;
            break;
        case static_cast<std::uint8_t>(SymbolKind::DB):
        case static_cast<std::uint8_t>(SymbolKind::DW):
        case static_cast<std::uint8_t>(SymbolKind::DS):
            if (!read_offset() || n - at < 2) return false;
            record.size = table[at++];
            record.length_at = at;
            record.length = table[at++];
            if (n - at < record.length) return false;
            at += record.length;
            break;
        case static_cast<std::uint8_t>(SymbolKind::Comment): {
            if (!read_offset() || at >= n) return false;
            record.length_at = at;
            record.length = table[at];
            // The text ends at the first FF from the length byte on; the
            // length does not say where the record ends.
            const std::uint8_t* found = std::find(table.data() + at, table.data() + n, 0xFF);
            if (found == table.data() + n) return false;
            at = static_cast<std::size_t>(found - table.data()) + 1;
            break;
        }
        default:  // End, or a byte that is no record: stepped over alone
            break;
    }
    record.end = at;
    return true;
}

void name_text(Bytes table, const SymbolRecord& record, std::string& out) {
    out.assign(reinterpret_cast<const char*>(table.data() + record.name), record.name_length);
    if (!out.empty()) out.back() = static_cast<char>(out.back() & 0x7F);
}

void comment_text(Bytes table, const SymbolRecord& record, std::string& out) {
    out.assign(" ;");
    // length counts the text and one more; the bytes are taken as the length
    // says, as far as the table reaches.
    std::size_t first = record.length_at + 1;
    std::size_t count = record.length > 0 ? record.length - 1u : 0u;
    std::size_t last = std::min(table.size(), first + count);
    for (std::size_t i = first; i < last; ++i) {
        std::uint8_t byte = table[i];
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            out.append(byte & 0x7F, ' ');
        }
    }
}

void format_db_string(Bytes table, std::uint16_t& position, std::string& out) {
    std::size_t at = position;
    std::uint8_t count = byte_at(table, at);
    ++at;
    std::size_t last = std::min(table.size(), at + count);
    for (std::size_t i = at; i < last; ++i) {
        std::uint8_t byte = table[i];
        if (i > at && (table[i - 1] & 0x80) != 0) out += ',';
        std::uint8_t c = byte & 0x7F;
        out += is_printable(c) ? static_cast<char>(c) : '.';
    }
    position = static_cast<std::uint16_t>(at + count);
}

// The plain walk: every query reads the whole table from its first byte.
// The decoder asks a SymbolIndex instead, which gives the same answers.
std::uint8_t lookup_symbol(LookupMode mode, std::string& out, Bytes table, std::uint16_t length,
                           std::uint16_t key) {
    Bytes t = symbol_table_view(table, length);
    out.clear();
    std::uint8_t result = 0;
    int row = 3;
    std::string listing;
    std::size_t position = 0;
    SymbolRecord record;
    while (read_symbol_record(t, position, record)) {
        position = record.end;
        switch (record.kind) {
            case static_cast<std::uint8_t>(SymbolKind::Number):
            case static_cast<std::uint8_t>(SymbolKind::Label): {
                bool is_label = record.kind == static_cast<std::uint8_t>(SymbolKind::Label);
                bool matched = false;
                for (int list = 0; list < 3; ++list) {
                    if (!searches_list(mode, is_label, list)) continue;
                    const PtrList& ptrs = record.ptrs[list];
                    for (std::size_t i = 0; i < ptrs.count; ++i) {
                        if (word_at(t, ptrs.first + 2 * i) == key) matched = true;
                    }
                }
                if (matched) name_text(t, record, out);
                if (is_label && mode == LookupMode::Label && record.offset == key) {
                    name_text(t, record, out);
                    out += ':';
                }
                if (is_label && mode == LookupMode::Listing) append_listing_entry(listing, t, record, key, row);
                break;
            }
            case static_cast<std::uint8_t>(SymbolKind::DB):
            case static_cast<std::uint8_t>(SymbolKind::DW):
            case static_cast<std::uint8_t>(SymbolKind::DS):
                if (mode == LookupMode::Data && record.offset == key) {
                    out.clear();
                    out += 'D';
                    out += data_letter(record.kind);
                    out += ' ';
                    std::uint16_t at = static_cast<std::uint16_t>(record.length_at);
                    format_db_string(t, at, out);
                    result = record.size;
                }
                break;
            case static_cast<std::uint8_t>(SymbolKind::Comment):
                if (mode == LookupMode::Comment && record.offset == key) comment_text(t, record, out);
                break;
            default:
                break;
        }
    }
    if (mode == LookupMode::Listing) {
        if (row != 3) listing += '\n';
        // Names come from the file; the rest is plain ASCII of our own.
        out_file_text(listing);
    }
    return result;
}

namespace {

// The name in dump form: unprintable characters as '.', then a line end.
void dump_name(Bytes table, const SymbolRecord& record) {
    std::string text;
    for (std::size_t i = 0; i < record.name_length; ++i) {
        std::uint8_t c = table[record.name + i] & 0x7F;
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
        append_hex(text, ptrs.count, 2, kLowerHex);
        text += " - ";
        for (std::size_t i = 0; i < ptrs.count; ++i) {
            std::uint16_t offset = word_at(table, ptrs.first + 2 * i);
            text += "0x";
            append_hex(text, offset, 4, kLowerHex);
            text += " (0x";
            append_hex(text, static_cast<std::uint32_t>(offset) + base, 4, kLowerHex);
            text += ") ";
        }
    }
    text += '\n';
    out_text(text);
}

}  // namespace

int dump_symbol_table(Bytes table, std::uint16_t length, std::uint16_t base) {
    Bytes t = symbol_table_view(table, length);
    std::size_t position = 0;
    SymbolRecord record;
    while (position < t.size()) {
        std::uint8_t kind = t[position];
        switch (kind) {
            case static_cast<std::uint8_t>(SymbolKind::End):
                return 0;
            case static_cast<std::uint8_t>(SymbolKind::Number):
            case static_cast<std::uint8_t>(SymbolKind::Label):
            case static_cast<std::uint8_t>(SymbolKind::DB):
            case static_cast<std::uint8_t>(SymbolKind::DW):
            case static_cast<std::uint8_t>(SymbolKind::DS):
            case static_cast<std::uint8_t>(SymbolKind::Comment):
                break;
            default:
                out_format("Unknown symbol type: %d.\n", kind);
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
        if (kind == static_cast<std::uint8_t>(SymbolKind::Number)) {
            out_text("Number  (00): String:      ");
            dump_name(t, record);
            dump_lists(t, record, base);
        } else if (kind == static_cast<std::uint8_t>(SymbolKind::Label)) {
            out_format("Label   (02): Offset:      0x%04x (0x%04x)\n", record.offset, address);
            out_text("              String:      ");
            dump_name(t, record);
            dump_lists(t, record, base);
        } else if (is_data_kind(kind)) {
            out_format("D%c      (%02d): Offset:      0x%04x. (0x%04x) Size: 0x%02x. length: 0x%02x.\n",
                       data_letter(kind), kind, record.offset, address, record.size, record.length);
            out_text("              String:      ");
            std::string text;
            std::uint16_t at = static_cast<std::uint16_t>(record.length_at);
            format_db_string(t, at, text);
            text += '\n';
            out_file_text(text);
        } else {
            out_format("Comment (08): Offset:      0x%04x. (0x%04x)             length: 0x%02x.\n", record.offset,
                       address, record.length);
            out_text("              String:      ");
            // The dump reads the text up to the FF, whatever the length says.
            std::string text;
            for (std::size_t i = record.length_at + 1; i + 1 < record.end; ++i) {
                std::uint8_t byte = t[i];
                if (byte >= 0x81 && byte <= 0xFE) {
                    text.append(byte & 0x7F, ' ');
                } else {
                    text += is_printable(byte) ? static_cast<char>(byte) : '.';
                }
            }
            text += '\n';
            out_file_text(text);
        }
    }
    return 0;
}

}  // namespace brivel

#include "assem/symbol_table.h"

#include <algorithm>
#include <iterator>

namespace brivel {

SymbolKind symbol_kind(std::uint8_t kind_byte) {
    using enum SymbolKind;
    // The kinds below 0x09, by their byte; then only FF, End.
    constexpr SymbolKind kLowKinds[9] = {Number, Unknown, Label, DB, DW, DS, Unknown, Unknown, Comment};
    if (kind_byte < std::size(kLowKinds)) return kLowKinds[kind_byte];
    return kind_byte == 0xFF ? End : Unknown;
}

const char* data_directive(SymbolKind kind) {
    return kind == SymbolKind::DB ? "DB" : kind == SymbolKind::DW ? "DW" : "DS";
}

Bytes symbol_table_view(Bytes table, std::uint16_t length) {
    return table.first(std::min<std::size_t>(table.size(), length));
}

bool read_symbol_record(Bytes table, std::size_t position, SymbolRecord& record) {
    const std::size_t n = table.size();
    if (position >= n) return false;
    record = SymbolRecord{};
    record.kind = symbol_kind(table[position]);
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
        case SymbolKind::Number:
            if (!read_name() || !read_lists()) return false;
            break;
        case SymbolKind::Label:
            if (!read_offset() || !read_name() || !read_lists()) return false;
            break;
        case SymbolKind::DB:
        case SymbolKind::DW:
        case SymbolKind::DS:
            if (!read_offset() || n - at < 2) return false;
            record.size = table[at++];
            record.length_at = at;
            record.length = table[at++];
            if (n - at < record.length) return false;
            at += record.length;
            break;
        case SymbolKind::Comment: {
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
        case SymbolKind::End:
        case SymbolKind::Unknown:  // stepped over alone
            break;
    }
    record.end = at;
    return true;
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

void data_text(Bytes table, const SymbolRecord& record, std::string& out) {
    out.assign(data_directive(record.kind));
    out += ' ';
    std::uint16_t at = static_cast<std::uint16_t>(record.length_at);
    format_db_string(table, at, out);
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

}  // namespace brivel

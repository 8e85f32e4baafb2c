#include "assem/symbol_index.h"

#include <algorithm>

namespace brivel {

namespace {

using Entry = SymbolIndex::Entry;

// Sorts by key and keeps, of the entries with one key, the one added last:
// the last match in table order.
void keep_last_per_key(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + 1 < entries.size() && entries[i + 1].key == entries[i].key) continue;
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
}

const Entry* find_entry(const std::vector<Entry>& entries, std::uint16_t key) {
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const Entry& e, std::uint16_t k) { return e.key < k; });
    return it != entries.end() && it->key == key ? &*it : nullptr;
}

void add_list(const SymbolIndex& index, const SymbolRecord& record, const PtrList& list, std::vector<Entry>& to) {
    for (std::size_t i = 0; i < list.count; ++i) {
        to.push_back({word_at(index.table, list.first + 2 * i), static_cast<std::uint32_t>(record.name),
                      static_cast<std::uint32_t>(record.name_length)});
    }
}

}  // namespace

void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index) {
    index = SymbolIndex{};
    index.table = symbol_table_view(table, length);
    std::size_t position = 0;
    SymbolRecord record;
    while (read_symbol_record(index.table, position, record)) {
        position = record.end;
        std::uint32_t start = static_cast<std::uint32_t>(record.start);
        switch (record.kind) {
            case static_cast<std::uint8_t>(SymbolKind::Number):
                add_list(index, record, record.ptrs[0], index.bytes);
                add_list(index, record, record.ptrs[1], index.words);
                // A Number's one-byte and displacement references both
                // answer '@', in the order they stand in the record.
                add_list(index, record, record.ptrs[0], index.relative);
                add_list(index, record, record.ptrs[2], index.relative);
                break;
            case static_cast<std::uint8_t>(SymbolKind::Label):
                index.labels.push_back({record.offset, static_cast<std::uint32_t>(record.name),
                                        static_cast<std::uint32_t>(record.name_length)});
                add_list(index, record, record.ptrs[0], index.bytes);
                add_list(index, record, record.ptrs[1], index.words);
                add_list(index, record, record.ptrs[2], index.relative);
                break;
            case static_cast<std::uint8_t>(SymbolKind::DB):
            case static_cast<std::uint8_t>(SymbolKind::DW):
            case static_cast<std::uint8_t>(SymbolKind::DS):
                index.data.push_back({record.offset, start, 0});
                break;
            case static_cast<std::uint8_t>(SymbolKind::Comment):
                index.comments.push_back({record.offset, start, 0});
                break;
            default:
                break;
        }
    }
    const auto lists = {&index.comments, &index.labels, &index.data, &index.bytes, &index.words, &index.relative};
    std::size_t keys = 0;  // one past the highest key: a small block needs a small table
    for (auto* entries : lists) {
        keep_last_per_key(*entries);
        if (!entries->empty()) keys = std::max<std::size_t>(keys, entries->back().key + 1u);
    }
    index.present.assign(keys, 0);
    std::uint8_t bit = 1;
    for (auto* entries : lists) {
        for (const Entry& entry : *entries) index.present[entry.key] |= bit;
        bit = static_cast<std::uint8_t>(bit << 1);
    }
}

std::uint8_t lookup_indexed(const SymbolIndex& index, LookupMode mode, std::string& out, std::uint16_t key) {
    out.clear();
    const std::vector<Entry>* entries = nullptr;
    std::uint8_t bit = 0;  // the list's bit in present, in the order build_symbol_index sets them
    switch (mode) {
        case LookupMode::Comment:
            entries = &index.comments;
            bit = 1;
            break;
        case LookupMode::Label:
            entries = &index.labels;
            bit = 2;
            break;
        case LookupMode::Data:
            entries = &index.data;
            bit = 4;
            break;
        case LookupMode::Byte:
        case LookupMode::Displacement:
            entries = &index.bytes;
            bit = 8;
            break;
        case LookupMode::Word:
            entries = &index.words;
            bit = 16;
            break;
        case LookupMode::Relative:
            entries = &index.relative;
            bit = 32;
            break;
        case LookupMode::Listing:
            return lookup_symbol(mode, out, index.table, static_cast<std::uint16_t>(index.table.size()), key);
    }
    if (key >= index.present.size() || (index.present[key] & bit) == 0) return 0;
    const Entry* entry = find_entry(*entries, key);
    if (entry == nullptr) return 0;

    if (mode == LookupMode::Comment || mode == LookupMode::Data) {
        SymbolRecord record;
        read_symbol_record(index.table, entry->at, record);  // whole: it was read so before
        if (mode == LookupMode::Comment) {
            comment_text(index.table, record, out);
            return 0;
        }
        out.clear();
        out += 'D';
        out += record.kind == static_cast<std::uint8_t>(SymbolKind::DB)   ? 'B'
               : record.kind == static_cast<std::uint8_t>(SymbolKind::DW) ? 'W'
                                                                           : 'S';
        out += ' ';
        std::uint16_t at = static_cast<std::uint16_t>(record.length_at);
        format_db_string(index.table, at, out);
        return record.size;
    }
    out.assign(reinterpret_cast<const char*>(index.table.data() + entry->at), entry->count);
    out.back() = static_cast<char>(out.back() & 0x7F);
    if (mode == LookupMode::Label) out += ':';
    return 0;
}

}  // namespace brivel

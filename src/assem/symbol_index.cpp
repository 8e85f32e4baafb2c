#include "assem/symbol_index.h"

#include <algorithm>
#include <iterator>

namespace brivel {

namespace {

using Entry = SymbolIndex::Entry;

// Sorts by key and keeps, of the entries with one key, the one added last:
// the last match in table order.
void keep_last_per_key(std::vector<Entry>& entries) {
    const auto by_key = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // A table written in the order of the code gives its lists in order
    // already, and a check is a fraction of what sorting them costs.
    if (!std::is_sorted(entries.begin(), entries.end(), by_key)) {
        std::stable_sort(entries.begin(), entries.end(), by_key);
    }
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

Entry name_entry(std::uint16_t key, const SymbolRecord& record) {
    return {key, static_cast<std::uint32_t>(record.name), static_cast<std::uint32_t>(record.name_length)};
}

void add_list(const SymbolIndex& index, const SymbolRecord& record, const PtrList& list, std::vector<Entry>& to) {
    for (std::size_t i = 0; i < list.count; ++i) to.push_back(name_entry(pointer_at(index.table, list, i), record));
}

}  // namespace

void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index) {
    index = SymbolIndex{};
    index.table = symbol_table_view(table, length);
    auto& lists = index.lists;
    std::size_t position = 0;
    SymbolRecord record;
    while (read_symbol_record(index.table, position, record)) {
        position = record.end;
        const Entry whole{record.offset, static_cast<std::uint32_t>(record.start), 0};
        switch (record.kind) {
            case SymbolKind::Number:
                add_list(index, record, record.ptrs[0], lists[SymbolIndex::BytePointers]);
                add_list(index, record, record.ptrs[1], lists[SymbolIndex::WordPointers]);
                // A Number's one-byte and displacement references both
                // answer '@', in the order they stand in the record.
                add_list(index, record, record.ptrs[0], lists[SymbolIndex::RelativePointers]);
                add_list(index, record, record.ptrs[2], lists[SymbolIndex::RelativePointers]);
                break;
            case SymbolKind::Label:
                index.label_records.push_back(name_entry(record.offset, record));
                add_list(index, record, record.ptrs[0], lists[SymbolIndex::BytePointers]);
                add_list(index, record, record.ptrs[1], lists[SymbolIndex::WordPointers]);
                add_list(index, record, record.ptrs[2], lists[SymbolIndex::RelativePointers]);
                break;
            case SymbolKind::DB:
            case SymbolKind::DW:
            case SymbolKind::DS:
                lists[SymbolIndex::DataItems].push_back(whole);
                break;
            case SymbolKind::Comment:
                lists[SymbolIndex::Comments].push_back(whole);
                break;
            case SymbolKind::End:
            case SymbolKind::Unknown:
                break;
        }
    }
    lists[SymbolIndex::Labels] = index.label_records;
    std::size_t keys = 0;  // one past the highest key: a small block needs a small table
    for (auto& entries : lists) {
        keep_last_per_key(entries);
        if (!entries.empty()) keys = std::max<std::size_t>(keys, entries.back().key + 1u);
    }
    index.present.assign(keys, 0);
    for (std::size_t list = 0; list < SymbolIndex::kListCount; ++list) {
        for (const Entry& entry : lists[list]) index.present[entry.key] |= static_cast<std::uint8_t>(1u << list);
    }
}

std::uint8_t lookup_symbol(const SymbolIndex& index, LookupMode mode, std::string& out, std::uint16_t key) {
    // The list that answers each mode, in the order of LookupMode.
    constexpr SymbolIndex::List kAnswering[] = {
        SymbolIndex::Comments,     SymbolIndex::Labels,       SymbolIndex::DataItems,        SymbolIndex::BytePointers,
        SymbolIndex::BytePointers, SymbolIndex::WordPointers, SymbolIndex::RelativePointers,
    };
    out.clear();
    const std::size_t m = static_cast<std::size_t>(mode);
    if (m >= std::size(kAnswering) || key >= index.present.size()) return 0;
    const SymbolIndex::List list = kAnswering[m];
    if ((index.present[key] & (1u << list)) == 0) return 0;
    const Entry* entry = find_entry(index.lists[list], key);
    if (entry == nullptr) return 0;

    if (list == SymbolIndex::Comments || list == SymbolIndex::DataItems) {
        SymbolRecord record;
        read_symbol_record(index.table, entry->at, record);  // whole: it was read so before
        if (list == SymbolIndex::Comments) {
            comment_text(index.table, record, out);
            return 0;
        }
        data_text(index.table, record, out);
        return record.size;
    }
    append_name(index.table, entry->at, entry->count, out);
    if (list == SymbolIndex::Labels) out += ':';
    return 0;
}

}  // namespace brivel

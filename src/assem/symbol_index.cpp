#include "assem/symbol_index.h"

#include <algorithm>

namespace brivel {

namespace {

// One answer as the walk meets it: offset, field and value. The index
// gathers them all, then sorts them by offset.
struct Mention {
    std::uint16_t offset;
    std::uint32_t SymbolIndex::Answers::*field;
    std::uint32_t value;
};

// Adds a Number's or a Label's name to the index's text; the result is its
// answer (1 + its place in names).
std::uint32_t add_name(SymbolIndex& index, const SymbolRecord& record) {
    // read_symbol_record has checked that the name lies in the table.
    const std::size_t last = std::min(index.table.size(), record.name + record.name_length);
    SymbolIndex::Name name;
    name.at = static_cast<std::uint32_t>(index.names_text.size());
    if (record.name < last) {
        index.names_text.append(reinterpret_cast<const char*>(index.table.data() + record.name), last - record.name);
        index.names_text.back() = static_cast<char>(index.names_text.back() & 0x7F);
    }
    name.length = static_cast<std::uint32_t>(index.names_text.size() - name.at);
    const std::string_view text = std::string_view(index.names_text).substr(name.at);
    name.shown = static_cast<std::uint32_t>(std::min(text.find('\0'), text.size()));
    index.names_text += ':';
    index.names.push_back(name);
    return static_cast<std::uint32_t>(index.names.size());
}

void add_list(const SymbolIndex& index, std::vector<Mention>& mentions, const PtrList& list,
              std::uint32_t SymbolIndex::Answers::*field, std::uint32_t name) {
    for (std::size_t i = 0; i < list.count; ++i) mentions.push_back({pointer_at(index.table, list, i), field, name});
}

// The mentions of each offset, in table order, folded into one place: a
// later mention overwrites an earlier one, so the last in table order wins.
void gather_places(std::vector<Mention>& mentions, std::vector<SymbolIndex::Place>& places) {
    std::stable_sort(mentions.begin(), mentions.end(),
                     [](const Mention& a, const Mention& b) { return a.offset < b.offset; });
    for (const Mention& m : mentions) {
        if (places.empty() || places.back().offset != m.offset) places.push_back({m.offset, {}});
        places.back().answers.*m.field = m.value;
    }
}

}  // namespace

void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index) {
    using Answers = SymbolIndex::Answers;
    index = SymbolIndex{};
    index.table = symbol_table_view(table, length);
    std::vector<Mention> mentions;
    std::size_t position = 0;
    SymbolRecord record;
    while (read_symbol_record(index.table, position, record)) {
        position = record.end;
        const auto whole = static_cast<std::uint32_t>(record.start + 1);
        switch (record.kind) {
            case SymbolKind::Number: {
                const std::uint32_t name = add_name(index, record);
                add_list(index, mentions, record.ptrs[0], &Answers::byte, name);
                add_list(index, mentions, record.ptrs[1], &Answers::word, name);
                // A Number's one-byte and displacement references both
                // answer '@', in the order they stand in the record.
                add_list(index, mentions, record.ptrs[0], &Answers::relative, name);
                add_list(index, mentions, record.ptrs[2], &Answers::relative, name);
                break;
            }
            case SymbolKind::Label: {
                const std::uint32_t name = add_name(index, record);
                index.label_records.push_back({record.offset, name - 1});
                mentions.push_back({record.offset, &Answers::label, name});
                add_list(index, mentions, record.ptrs[0], &Answers::byte, name);
                add_list(index, mentions, record.ptrs[1], &Answers::word, name);
                add_list(index, mentions, record.ptrs[2], &Answers::relative, name);
                break;
            }
            case SymbolKind::DB:
            case SymbolKind::DW:
            case SymbolKind::DS:
                mentions.push_back({record.offset, &Answers::data, whole});
                break;
            case SymbolKind::Comment:
                mentions.push_back({record.offset, &Answers::comment, whole});
                break;
            case SymbolKind::End:
            case SymbolKind::Unknown:
                break;
        }
    }
    gather_places(mentions, index.places);
}

std::uint8_t record_text(const SymbolIndex& index, std::uint32_t answer, std::string& out) {
    out.clear();
    SymbolRecord record;
    if (answer == 0 || !read_symbol_record(index.table, answer - 1, record)) return 0;  // read whole before
    if (record.kind == SymbolKind::Comment) {
        comment_text(index.table, record, out);
        return 0;
    }
    data_text(index.table, record, out);
    return record.size;
}

}  // namespace brivel

#include "assem/symbol_index.h"

#include <algorithm>

namespace brivel {

namespace {

// The answers of an offset, made when the table first names the offset.
SymbolIndex::Answers& answers_for(SymbolIndex& index, std::uint16_t key) {
    std::uint16_t& page = index.pages[key >> 8];
    if (page == 0) {
        page = static_cast<std::uint16_t>(index.slot_pages.size());
        index.slot_pages.emplace_back();
    }
    std::uint16_t& slot = index.slot_pages[page][key & 0xFF];
    if (slot == 0) {
        slot = static_cast<std::uint16_t>(index.answers.size());
        index.answers.emplace_back();
    }
    return index.answers[slot];
}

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

// Each later match overwrites the one before: the last in table order wins.
void add_list(SymbolIndex& index, const PtrList& list, std::uint32_t SymbolIndex::Answers::*field,
              std::uint32_t name) {
    for (std::size_t i = 0; i < list.count; ++i) answers_for(index, pointer_at(index.table, list, i)).*field = name;
}

}  // namespace

void build_symbol_index(Bytes table, std::uint16_t length, SymbolIndex& index) {
    using Answers = SymbolIndex::Answers;
    index = SymbolIndex{};
    index.table = symbol_table_view(table, length);
    // Room for every page and for as many offsets as the table can name, so
    // that neither is moved as it grows.
    index.slot_pages.reserve(257);
    index.answers.reserve(index.table.size() / 2 + 1);
    std::size_t position = 0;
    SymbolRecord record;
    while (read_symbol_record(index.table, position, record)) {
        position = record.end;
        const auto whole = static_cast<std::uint32_t>(record.start + 1);
        switch (record.kind) {
            case SymbolKind::Number: {
                const std::uint32_t name = add_name(index, record);
                add_list(index, record.ptrs[0], &Answers::byte, name);
                add_list(index, record.ptrs[1], &Answers::word, name);
                // A Number's one-byte and displacement references both
                // answer '@', in the order they stand in the record.
                add_list(index, record.ptrs[0], &Answers::relative, name);
                add_list(index, record.ptrs[2], &Answers::relative, name);
                break;
            }
            case SymbolKind::Label: {
                const std::uint32_t name = add_name(index, record);
                index.label_records.push_back({record.offset, name - 1});
                answers_for(index, record.offset).label = name;
                add_list(index, record.ptrs[0], &Answers::byte, name);
                add_list(index, record.ptrs[1], &Answers::word, name);
                add_list(index, record.ptrs[2], &Answers::relative, name);
                break;
            }
            case SymbolKind::DB:
            case SymbolKind::DW:
            case SymbolKind::DS:
                answers_for(index, record.offset).data = whole;
                break;
            case SymbolKind::Comment:
                answers_for(index, record.offset).comment = whole;
                break;
            case SymbolKind::End:
            case SymbolKind::Unknown:
                break;
        }
    }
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

std::uint8_t lookup_symbol(const SymbolIndex& index, LookupMode mode, std::string& out, std::uint16_t key) {
    out.clear();
    const SymbolIndex::Answers* at = symbols_at(index, key);
    if (at == nullptr) return 0;
    switch (mode) {
        case LookupMode::Comment:
            return record_text(index, at->comment, out);
        case LookupMode::Data:
            return record_text(index, at->data, out);
        case LookupMode::Label:
            out = name_text(index, at->label, true);
            return 0;
        case LookupMode::Byte:
        case LookupMode::Displacement:
            out = name_text(index, at->byte, false);
            return 0;
        case LookupMode::Word:
            out = name_text(index, at->word, false);
            return 0;
        case LookupMode::Relative:
            out = name_text(index, at->relative, false);
            return 0;
    }
    return 0;
}

}  // namespace brivel

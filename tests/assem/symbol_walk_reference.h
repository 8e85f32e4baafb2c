// The plain walk of an ASSEM symbol table, as the MTX's records read: every
// query walks the whole table from its first byte and the last match in
// table order decides. It is the reference that the SymbolIndex is checked
// against, written straight from the record layout and sharing no code
// with the library's reader:
//   00 Number   name, ptrs1, ptrs2, ptrs3
//   02 Label    offset(2), name, ptrs1, ptrs2, ptrs3
//   03/04/05    DB/DW/DS: offset(2), size(1), length(1), value(length)
//   08 Comment  offset(2), length(1), text, FF (the first FF from the length
//               byte on; the text is the length minus one bytes after it)
// Any other byte is stepped over alone; a record that the end of the table
// cuts short ends the walk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assem/symbol_index.h"
#include "common/bytes.h"

namespace brivel::test {

struct WalkAnswer {
    std::string text;
    int result = 0;
};

// One record as the walk sees it, with its texts already made.
struct WalkedRecord {
    std::uint8_t kind = 0;
    std::uint16_t offset = 0;
    std::string name;                      // Number, Label
    std::vector<std::uint16_t> lists[3];   // ptrs1, ptrs2, ptrs3
    std::uint8_t size = 0;                 // DB, DW, DS
    std::string text;                      // DB, DW, DS: "DB " and values; Comment: " ;" and text
};

class SymbolWalk {
public:
    SymbolWalk(Bytes table, std::uint16_t length) : table_(table.first(std::min<std::size_t>(table.size(), length))) {}

    // The next record; false at the end of the table or at a record cut short.
    bool next(WalkedRecord& r) {
        r = WalkedRecord{};
        if (!take(r.kind)) return false;
        switch (r.kind) {
            case 0x00:
                return take_name(r.name) && take_lists(r);
            case 0x02:
                return take_word(r.offset) && take_name(r.name) && take_lists(r);
            case 0x03:
            case 0x04:
            case 0x05:
                return take_word(r.offset) && take_data(r);
            case 0x08:
                return take_word(r.offset) && take_comment(r);
            default:
                return true;
        }
    }

private:
    bool take(std::uint8_t& byte) {
        if (at_ >= table_.size()) return false;
        byte = table_[at_++];
        return true;
    }
    bool take_word(std::uint16_t& word) {
        std::uint8_t low = 0, high = 0;
        if (!take(low) || !take(high)) return false;
        word = static_cast<std::uint16_t>(low | high << 8);
        return true;
    }
    bool take_name(std::string& name) {
        for (std::uint8_t byte = 0; take(byte);) {
            if (byte & 0x80) {
                name += static_cast<char>(byte & 0x7F);
                return true;
            }
            name += static_cast<char>(byte);
        }
        return false;
    }
    bool take_lists(WalkedRecord& r) {
        for (auto& list : r.lists) {
            std::uint8_t count = 0;
            if (!take(count)) return false;
            for (std::uint16_t word = 0; count > 0; --count) {
                if (!take_word(word)) return false;
                list.push_back(word);
            }
        }
        return true;
    }
    bool take_data(WalkedRecord& r) {
        std::uint8_t length = 0;
        if (!take(r.size) || !take(length)) return false;
        r.text = r.kind == 0x03 ? "DB " : r.kind == 0x04 ? "DW " : "DS ";
        bool after_last_of_element = false;
        for (std::uint8_t byte = 0; length > 0; --length) {
            if (!take(byte)) return false;
            if (after_last_of_element) r.text += ',';
            const int c = byte & 0x7F;
            r.text += c >= 0x20 && c <= 0x7E ? static_cast<char>(c) : '.';
            after_last_of_element = (byte & 0x80) != 0;
        }
        return true;
    }
    bool take_comment(WalkedRecord& r) {
        const std::size_t length_at = at_;
        std::uint8_t length = 0;
        if (!take(length)) return false;
        r.text = " ;";
        for (std::size_t i = length_at + 1; i < length_at + length && i < table_.size(); ++i) {
            const std::uint8_t byte = table_[i];
            if (byte >= 0x80) {
                r.text += std::string(byte - 0x80u, ' ');
            } else {
                r.text += static_cast<char>(byte);
            }
        }
        at_ = length_at;
        for (std::uint8_t byte = 0; take(byte);) {
            if (byte == 0xFF) return true;
        }
        return false;
    }

    Bytes table_;
    std::size_t at_ = 0;
};

// What a test asks of a key: the three records the listing reads at an
// instruction offset (a comment, a label, a data item), and the names of
// the operand modes of Query.
enum class Query { Comment, Label, Data, Byte, Displacement, Word, Relative };

// Whether the walk's query mode searches pointer list `list` (0 = ptrs1) of
// a Number or of a Label.
inline bool walk_searches(Query mode, bool label, int list) {
    switch (mode) {
        case Query::Byte:
        case Query::Displacement:
            return list == 0;
        case Query::Word:
            return list == 1;
        case Query::Relative:
            return list == 2 || (list == 0 && !label);
        default:
            return false;
    }
}

inline WalkAnswer walk_lookup(Query mode, Bytes table, std::uint16_t length, std::uint16_t key) {
    WalkAnswer answer;
    SymbolWalk walk(table, length);
    for (WalkedRecord r; walk.next(r);) {
        const bool label = r.kind == 0x02;
        if (r.kind == 0x00 || label) {
            for (int list = 0; list < 3; ++list) {
                for (std::uint16_t entry : r.lists[list]) {
                    if (entry == key && walk_searches(mode, label, list)) answer.text = r.name;
                }
            }
            if (label && mode == Query::Label && r.offset == key) answer.text = r.name + ":";
        } else if (r.kind >= 0x03 && r.kind <= 0x05) {
            if (mode == Query::Data && r.offset == key) answer = {r.text, r.size};
        } else if (r.kind == 0x08) {
            if (mode == Query::Comment && r.offset == key) answer.text = r.text;
        }
    }
    return answer;
}

// The label listing: each label's name in a field of 12, "  %04X  " with
// offset + base as a plain sum, a line end after every fourth and after
// the last.
inline std::string walk_label_listing(Bytes table, std::uint16_t length, std::uint16_t base) {
    std::string listing;
    int labels = 0;
    SymbolWalk walk(table, length);
    for (WalkedRecord r; walk.next(r);) {
        if (r.kind != 0x02) continue;
        char address[16];
        std::snprintf(address, sizeof address, "  %04X  ", static_cast<unsigned>(r.offset + base));
        listing += r.name;
        if (r.name.size() < 12) listing += std::string(12 - r.name.size(), ' ');
        listing += address;
        if (++labels % 4 == 0) listing += '\n';
    }
    if (labels % 4 != 0) listing += '\n';
    return listing;
}

}  // namespace brivel::test

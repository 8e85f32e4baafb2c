// The Zilog rows, made once from the MTX rows by the rules in zilog_rows.h.
#include "z80/zilog_rows.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace brivel {

namespace {

// The MTX spellings that Zilog writes otherwise: whole texts, then the
// starts of texts.
struct Respelling {
    std::string_view mtx;
    std::string_view zilog;
};
constexpr Respelling kWholeTexts[] = {
    {"OUT A,(*)", "OUT (*),A"},    {"LD PC,HL", "JP (HL)"},       {"LD PC,I%", "JP (I%)"},
    {"EX HL,(SP)", "EX (SP),HL"},  {"EX I%,(SP)", "EX (SP),I%"},
};
// The logical operations name no accumulator in Zilog's spelling.
constexpr Respelling kStarts[] = {
    {"SUB A,", "SUB "}, {"AND A,", "AND "}, {"XOR A,", "XOR "}, {"OR A,", "OR "}, {"CP A,", "CP "},
};

// Which of the five tables a row comes from.
enum class Table { Opcode, Cb, Ed, Index, IndexCb };

std::string respelled(std::string_view text) {
    for (const Respelling& r : kWholeTexts) {
        if (text == r.mtx) return std::string(r.zilog);
    }
    std::string out(text);
    for (const Respelling& r : kStarts) {
        if (text.starts_with(r.mtx)) {
            out = std::string(r.zilog) + std::string(text.substr(r.mtx.size()));
            break;
        }
    }
    // (IX+d): the displacement's sign is written with it.
    if (const std::size_t at = out.find("+^"); at != std::string::npos) out.erase(at, 1);
    return out;
}

bool given_as_bytes(Table table, std::size_t opcode, std::string_view text) {
    if (text.starts_with("DB ") || text.starts_with("PFX_") || text.starts_with("SLL")) return true;
    switch (table) {
        case Table::Ed:
            return opcode == 0x63 || opcode == 0x6B || opcode == 0x70;
        case Table::Index:
            // DD EB leaves DE and HL as EX DE,HL does; no assembler writes
            // "EX DE,IX".
            return text.find('%') == std::string_view::npos || opcode == 0xEB;
        case Table::IndexCb:
            return text.find('%') == std::string_view::npos;
        default:
            return false;
    }
}

ZilogRow zilog_of(const MnemonicRow& mtx, Table table, std::size_t opcode) {
    ZilogRow z;
    z.row = mtx;
    z.as_bytes = given_as_bytes(table, opcode, mtx.text());
    if (z.as_bytes) return z;
    const std::string text = respelled(mtx.text());
    z.row.chars.fill(' ');
    z.row.hole_count = 0;
    for (std::size_t k = 0; k < text.size() && k < MnemonicRow::kRoom; ++k) {
        z.row.chars[k] = text[k];
        const char c = text[k];
        if ((c == '%' || c == '^' || c == '*' || c == '~' || c == '@' || c == '&') && z.row.hole_count < 3) {
            z.row.holes[z.row.hole_count++] = static_cast<std::uint8_t>(k);
        }
    }
    z.row.size = static_cast<std::uint8_t>(text.size());
    z.index_half = text.find("I%h") != std::string::npos || text.find("I%l") != std::string::npos;
    return z;
}

using ZilogTable = std::array<ZilogRow, 256>;

struct ZilogTables {
    ZilogTable opcode, cb, ed, index, index_cb;
};

ZilogTable table_of(const MnemonicTable& mtx, Table table) {
    ZilogTable rows;
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = zilog_of(mtx[k], table, k);
    return rows;
}

const ZilogTables& tables() {
    static const ZilogTables made{table_of(opcode_table, Table::Opcode), table_of(cb_table, Table::Cb),
                                  table_of(ed_table, Table::Ed), table_of(index_table, Table::Index),
                                  table_of(index_cb_table, Table::IndexCb)};
    return made;
}

// The row of the Zilog table that stands where row stands in the MTX one.
template <typename Row>
const ZilogRow* same_place(const MnemonicTable& mtx, const ZilogTable& zilog, const Row* row) {
    const auto* first = mtx.data();
    if (row < first || row >= first + mtx.size()) return nullptr;
    return &zilog[static_cast<std::size_t>(row - first)];
}

}  // namespace

const ZilogRow& zilog_row(const Instruction& in) {
    const ZilogTables& z = tables();
    for (const auto& [mtx, zilog] : {std::pair{&opcode_table, &z.opcode}, std::pair{&cb_table, &z.cb},
                                     std::pair{&ed_table, &z.ed}, std::pair{&index_table, &z.index},
                                     std::pair{&index_cb_table, &z.index_cb}}) {
        if (const ZilogRow* row = same_place(*mtx, *zilog, in.row)) return *row;
    }
    return z.opcode[0];  // never: decode gives a row of one of the tables
}

}  // namespace brivel

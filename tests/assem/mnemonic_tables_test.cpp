// The template tables row by row: the rows that depart from Zilog's
// mnemonics, the undocumented rows, and the derivation of the index tables
// from the plain ones.
#include "assem/mnemonic_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace brivel {
namespace {

struct Row {
    const MnemonicTable* table;
    const char* table_name;
    int row;
    const char* text;
};

TEST(MnemonicTables, RowsThatDepartFromZilogOrAreEasilyConfused) {
    const Row rows[] = {
        {&opcode_table, "opcode", 0x76, "HALT"},          {&index_table, "index", 0x76, "HALT"},
        {&opcode_table, "opcode", 0x08, "EX AF,AF'"},     {&opcode_table, "opcode", 0x90, "SUB A,B"},
        {&opcode_table, "opcode", 0xA6, "AND A,(HL)"},    {&opcode_table, "opcode", 0xFE, "CP A,*"},
        {&opcode_table, "opcode", 0xD3, "OUT A,(*)"},     {&opcode_table, "opcode", 0xDB, "IN A,(*)"},
        {&opcode_table, "opcode", 0xE3, "EX HL,(SP)"},    {&opcode_table, "opcode", 0xE9, "LD PC,HL"},
        {&opcode_table, "opcode", 0xC7, "RST 0x00"},      {&opcode_table, "opcode", 0xFF, "RST 0x38"},
        {&opcode_table, "opcode", 0xCB, "PFX_CB"},        {&opcode_table, "opcode", 0xDD, "PFX_DD"},
        {&opcode_table, "opcode", 0xED, "PFX_ED"},        {&opcode_table, "opcode", 0xFD, "PFX_FD"},
        {&opcode_table, "opcode", 0x10, "DJNZ @"},        {&opcode_table, "opcode", 0x38, "JR C,@"},
        {&opcode_table, "opcode", 0x22, "LD (~),HL"},     {&opcode_table, "opcode", 0xF1, "POP AF"},
        {&index_table, "index", 0xEB, "EX DE,I%"},        {&index_table, "index", 0xE9, "LD PC,I%"},
        {&index_table, "index", 0xE3, "EX I%,(SP)"},      {&index_table, "index", 0xC6, "ADD *"},
        {&index_table, "index", 0xCE, "ADC A,*"},         {&index_table, "index", 0xD6, "SUB A,*"},
        {&index_table, "index", 0x66, "LD H,(I%+^)"},     {&index_table, "index", 0x6E, "LD L,(I%+^)"},
        {&index_table, "index", 0x74, "LD (I%+^),H"},     {&index_table, "index", 0x75, "LD (I%+^),L"},
        {&index_table, "index", 0x64, "LD I%h,I%h"},      {&index_table, "index", 0x65, "LD I%h,I%l"},
        {&index_table, "index", 0x6C, "LD I%l,I%h"},      {&index_table, "index", 0x6D, "LD I%l,I%l"},
        {&index_table, "index", 0x36, "LD (I%+^),*"},     {&index_table, "index", 0x29, "ADD I%,I%"},
        {&index_table, "index", 0x22, "LD (~),I%"},       {&index_table, "index", 0x2A, "LD I%,(~)"},
        {&index_table, "index", 0xCB, "PFX_CB"},          {&index_table, "index", 0xDD, "PFX_DD"},
        {&index_table, "index", 0xED, "PFX_ED"},          {&index_table, "index", 0xFD, "PFX_FD"},
        {&index_table, "index", 0x8F, "ADC A,A"},         {&index_table, "index", 0x10, "DJNZ @"},
        {&ed_table, "ed", 0x70, "IN F,(C)"},              {&ed_table, "ed", 0x71, "DB 0xED,0x71"},
        {&ed_table, "ed", 0x4C, "DB 0xED,0x4C"},          {&ed_table, "ed", 0x63, "LD (~),HL"},
        {&ed_table, "ed", 0x6B, "LD HL,(~)"},             {&ed_table, "ed", 0x00, "DB 0xED,0x00"},
        {&ed_table, "ed", 0xAC, "DB 0xED,0xAC"},          {&ed_table, "ed", 0xFF, "DB 0xED,0xFF"},
        {&ed_table, "ed", 0x4D, "RETI"},                  {&ed_table, "ed", 0x5E, "IM 2"},
        {&ed_table, "ed", 0xBB, "OTDR"},                  {&cb_table, "cb", 0x36, "SLL (HL)"},
        {&cb_table, "cb", 0x30, "SLL B"},                 {&cb_table, "cb", 0x3F, "SRL A"},
        {&cb_table, "cb", 0x7E, "BIT 7,(HL)"},            {&cb_table, "cb", 0xFF, "SET 7,A"},
        {&index_cb_table, "index_cb", 0x36, "SLL (I%@)"}, {&index_cb_table, "index_cb", 0x37, "SLL A"},
        {&index_cb_table, "index_cb", 0x46, "BIT 0,(I%@)"}, {&index_cb_table, "index_cb", 0x00, "RLC B"},
        {&index_cb_table, "index_cb", 0xFE, "SET 7,(I%@)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ((*row.table)[row.row], row.text) << row.table_name << " row " << std::hex << row.row;
    }
}

// The operand names by their three-bit codes, as Zilog numbers them.
const char* const kRegister[8] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};
const char* const kAlu[8] = {"ADD", "ADC", "SUB", "SBC", "AND", "XOR", "OR", "CP"};
const char* const kRotate[8] = {"RLC", "RRC", "RL", "RR", "SLA", "SRA", "SLL", "SRL"};

TEST(MnemonicTables, RegisterBlocksFollowTheirThreeBitCodes) {
    for (int b = 0x40; b < 0x80; ++b) {
        std::string want = b == 0x76 ? "HALT" : std::string("LD ") + kRegister[(b >> 3) & 7] + "," + kRegister[b & 7];
        EXPECT_EQ(opcode_table[b], want) << std::hex << b;
    }
    for (int b = 0x80; b < 0xC0; ++b) {
        EXPECT_EQ(opcode_table[b], std::string(kAlu[(b >> 3) & 7]) + " A," + kRegister[b & 7]) << std::hex << b;
    }
    for (int b = 0; b < 0x100; ++b) {
        int y = (b >> 3) & 7;
        std::string operand = kRegister[b & 7];
        std::string want = b < 0x40 ? std::string(kRotate[y]) + " " + operand
                                    : std::string(b < 0x80 ? "BIT " : b < 0xC0 ? "RES " : "SET ") +
                                          std::to_string(y) + "," + operand;
        EXPECT_EQ(cb_table[b], want) << std::hex << b;
    }
}

// (HL) -> (I%+^); otherwise HL -> I%, H -> I%h, L -> I%l; C6 alone loses "A,".
std::string index_row_from_opcode_row(int b) {
    std::string t(opcode_table[b]);
    if (b == 0xC6) return "ADD *";
    if (auto at = t.find("(HL)"); at != std::string::npos) return t.replace(at, 4, "(I%+^)");
    auto space = t.find(' ');
    if (space == std::string::npos) return t;
    std::string out = t.substr(0, space + 1);
    std::string operands = t.substr(space + 1);
    std::size_t from = 0;
    while (true) {
        std::size_t comma = operands.find(',', from);
        std::string operand = operands.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (operand == "H") {
            operand = "I%h";
        } else if (operand == "L") {
            operand = "I%l";
        } else if (auto at = operand.find("HL"); at != std::string::npos) {
            operand.replace(at, 2, "I%");
        }
        out += operand;
        if (comma == std::string::npos) break;
        out += ',';
        from = comma + 1;
    }
    return out;
}

TEST(MnemonicTables, IndexTablesDeriveFromThePlainTables) {
    for (int b = 0; b < 0x100; ++b) {
        EXPECT_EQ(index_table[b], index_row_from_opcode_row(b)) << std::hex << b;
        std::string cb(cb_table[b]);
        if (auto at = cb.find("(HL)"); at != std::string::npos) cb.replace(at, 4, "(I%@)");
        EXPECT_EQ(index_cb_table[b], cb) << std::hex << b;
    }
}

TEST(MnemonicTables, EdRowsOutsideTheInstructionsNameTheirOwnByte) {
    int db_rows = 0;
    for (int b = 0; b < 0x100; ++b) {
        char db[16];
        std::snprintf(db, sizeof db, "DB 0xED,0x%02X", b);
        if (ed_table[b] == db) ++db_rows;
        bool instruction_area = (b >= 0x40 && b < 0x80) || (b >= 0xA0 && b < 0xC0 && (b & 7) < 4);
        if (!instruction_area) {
            EXPECT_EQ(ed_table[b], db) << std::hex << b;
        }
    }
    EXPECT_EQ(db_rows, 197);
    // The undocumented repeats of NEG, RETN and IM are data, not instructions.
    for (int b : {0x4C, 0x4E, 0x54, 0x55, 0x5C, 0x5D, 0x64, 0x65, 0x66, 0x6C, 0x6D, 0x6E, 0x74, 0x75, 0x76, 0x77,
                  0x7C, 0x7D, 0x7E, 0x7F, 0x71}) {
        EXPECT_EQ(ed_table[b].substr(0, 3), "DB ") << std::hex << b;
    }
}

int rows_holding(const MnemonicTable& table, char c) {
    int count = 0;
    for (MnemonicTemplate t : table) count += t.find(c) != std::string_view::npos ? 1 : 0;
    return count;
}

TEST(MnemonicTables, PlaceholderRowCounts) {
    EXPECT_EQ(rows_holding(opcode_table, '~'), 26);
    EXPECT_EQ(rows_holding(index_table, '~'), 26);
    EXPECT_EQ(rows_holding(ed_table, '~'), 8);
    EXPECT_EQ(rows_holding(opcode_table, '*'), 18);
    EXPECT_EQ(rows_holding(index_table, '*'), 18);
    EXPECT_EQ(rows_holding(opcode_table, '@'), 6);
    EXPECT_EQ(rows_holding(index_table, '@'), 6);
    EXPECT_EQ(rows_holding(index_cb_table, '@'), 32);
    EXPECT_EQ(rows_holding(index_table, '^'), 25);
    EXPECT_EQ(rows_holding(index_table, '%'), 86);
    EXPECT_EQ(rows_holding(index_cb_table, '%'), 32);
    for (const MnemonicTable* table : {&opcode_table, &cb_table, &ed_table}) {
        EXPECT_EQ(rows_holding(*table, '%'), 0);
        EXPECT_EQ(rows_holding(*table, '^'), 0);
    }
}

TEST(MnemonicTables, EveryTemplateHoldsAtMostOneValuePlaceholder) {
    for (const MnemonicTable* table : {&opcode_table, &cb_table, &ed_table, &index_table, &index_cb_table}) {
        for (int b = 0; b < 0x100; ++b) {
            MnemonicTemplate t = (*table)[b];
            int kinds = 0;
            for (char c : {'~', '*', '@'}) kinds += t.find(c) != std::string_view::npos ? 1 : 0;
            EXPECT_LE(kinds, 1) << t;
            EXPECT_GE(t.size(), 2u) << std::hex << b;
            EXPECT_LE(t.size(), 12u) << t;
        }
    }
}

}  // namespace
}  // namespace brivel

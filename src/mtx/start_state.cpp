#include "mtx/start_state.h"

#include <algorithm>

namespace brivel {

namespace {

constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two upper-case hex digits a byte, one space between bytes.
constexpr bool well_formed(std::string_view hex) {
    if (hex.size() % 3 != 2) return false;
    for (std::size_t k = 0; k < hex.size(); ++k) {
        if (k % 3 == 2 ? hex[k] != ' ' : hex_digit(hex[k]) < 0) return false;
    }
    return true;
}

template <std::size_t N>
constexpr bool all_well_formed(const RamRow (&rows)[N]) {
    return std::all_of(rows, rows + N, [](const RamRow& row) { return row.repeat > 0 && well_formed(row.hex); });
}

constexpr std::uint16_t kLstpg = 0xFA7A;
constexpr std::uint16_t kPage = 0xFAD2;
constexpr std::uint16_t kAboveSysvars = 0xFB4B;  // SYSTOP on every real save

// While LOAD "" runs, both models. Not listed: 0x00.
constexpr RamRow kTapeRamRows[] = {
    {0xFB4E, "FF"},
    {0xFB53, "20", 151},  // BASIC's line buffer
    {0xFCF2, "AF 08"},
    // 0xFD44 holds F0 2C: part of BASIC's return stack.
    {0xFD4B, "C3 11 1C C3 03 1C C3 22 36 C3 AF 18 30 30 30"},  // hooks FD4B, FD4E, FD51, FD54; clock digits
    {0xFD5F, "40 B0 F0 2C DB 2C"},
    {0xFD67, "00 01"},  // a LOAD in progress: not VERIFY, not SAVE
    {0xFD7B, "B0"},
    {0xFD7D, "0D 7F"},
    {0xFF5A, "FE"},
    {0xFF5C, "FF 01"},
    {0xFF60, "01 13 9F 01 A0"},
    {0xFF66, "F5 F5"},
    {0xFF69, "F5"},
    {0xFF6B, "01"},
    {0xFF6F, "01"},
    {0xFF71, "27 13 28"},
    {0xFF75, "F5 F5"},
    {0xFF78, "F5"},
    {0xFF7A, "12"},
    {0xFF99, "20"},
    {0xFF9E, "20 18 20"},
    {0xFFA7, "01"},
    {0xFFAB, "01"},
    {0xFFAD, "27 18 28"},
    {0xFFC9, "01 17 27 01 28"},
    {0xFFCF, "F5 F5"},
    {0xFFD2, "F5"},
    {0xFFD4, "01 10 A1 2E 10 C7 2E"},
    {0xFFED, "C9"},                       // the screen driver's hook: RET
    {0xFFF0, "80 07 53 0A 11 1C 53 0A"},  // the IM 2 table
};
static_assert(all_well_formed(kTapeRamRows));

constexpr RamRow kTapeRamMtx512Rows[] = {
    {0xFD66, "40"},
};
static_assert(all_well_formed(kTapeRamMtx512Rows));

constexpr RamRow kTapeRamMtx500Rows[] = {
    {0xFCEA, "AF 08 5B FA 58 3A D1 07"},
    {0xFCF4, "5B FA AF 08 5B FA"},
    {0xFD5A, "30"},
    {0xFD66, "80"},
    {0xFE14, "04"},
    {0xFE16, "01"},
    {0xFE1A, "20"},
    {0xFE4C, "05"},
    {0xFF6E, "12"},
    {0xFFB1, "F5 F5"},
    {0xFFB4, "F5"},
    {0xFFB6, "01"},
};
static_assert(all_well_formed(kTapeRamMtx500Rows));

// A cold-started MTX512, 0xF8F2-0xFFFF. Not listed: 0x00.
constexpr RamRow kColdStartRows[] = {
    {0xFA53, "F2 F8 02"},
    {0xFA5D, "0A F9 02"},
    {0xFA67, "22 F9 02"},
    {0xFA71, "3A F9 02"},
    {0xFA7A, "01"},  // LSTPG: 64 KiB
    {0xFA7C, "C0 01 C0 01 C0 01 C0 4B FB"},
    {0xFA8A, "C9 C9"},
    {0xFA8F, "01 FF 80 F2 F8 4B FB 48 FD C9"},  // STKLIM F8F2, SYSTOP FB4B, SSTACK FD48, the FA98 hook
    {0xFA9B, "C9"},
    {0xFA9E, "C9"},
    {0xFAA1, "C9"},
    {0xFAA5, "40"},
    {0xFAA8, "40"},
    {0xFAAB, "40"},
    {0xFAAD, "40"},
    {0xFAD0, "40"},
    {0xFAD7, "40"},
    {0xFB41, "D8 FA"},
    {0xFB47, "40 80"},
    {0xFD0C, "02 04 97 31 B1 31 90 07 C6 FF"},
    {0xFD18, "03"},
    {0xFD1A, "93"},
    {0xFD1C, "17"},
    {0xFD1E, "93"},
    {0xFD20, "F9 31 FE 31 D0 31 97 31 44"},
    {0xFD2A, "01 30 C8 2F 7A FA 02 1E DB FF 74 02 44"},
    {0xFD38, "74 02 1E 36"},
    {0xFD3D, "40 DB FF 02"},
    {0xFD42, "89"},
    {0xFD46, "77 02"},
    {0xFD4B, "C3 11 1C C3 03 1C C3 22 36 C3 AF 18 30 30 30 30"},
    {0xFD5B, "30 30 30 8F 40 B0 F0 2C DB 2C"},
    {0xFD66, "40"},
    {0xFD6A, "FE FF"},
    {0xFD6F, "74 02 14 1E"},
    {0xFD7E, "FB"},
    {0xFDB5, "0D"},
    {0xFE14, "04"},
    {0xFE3F, "1E 5A"},
    {0xFE4C, "05"},
    {0xFF56, "01"},
    {0xFF59, "40 FE 5D FF 03"},
    {0xFF60, "01 13 9F 01 A0 A0 F5 F5"},
    {0xFF69, "F5"},
    {0xFF6B, "01"},
    {0xFF6F, "01"},
    {0xFF71, "27 13 28"},
    {0xFF75, "F5 F5"},
    {0xFF78, "F5"},
    {0xFF7A, "01"},
    {0xFF99, "20"},
    {0xFF9E, "20 18 20"},
    {0xFFA2, "F5 F5"},
    {0xFFA5, "F5"},
    {0xFFA7, "01"},
    {0xFFAB, "01"},
    {0xFFAD, "27 18 28"},
    {0xFFB1, "F5 F5"},
    {0xFFB4, "F5"},
    {0xFFB6, "01"},
    {0xFFC7, "05"},
    {0xFFC9, "01 17 27 01 28"},
    {0xFFCF, "F5 F5"},
    {0xFFD2, "F5"},
    {0xFFD4, "01 10 A1 2E 10 C7 2E"},
    {0xFFED, "C9"},
    {0xFFF0, "80 07"},
    {0xFFF4, "11 1C"},
};
static_assert(all_well_formed(kColdStartRows));

// After a LOAD the tape routine points the CTC's two tape vectors at its
// own handler again.
constexpr RamRow kTapeReturnRows[] = {
    {0xFFF2, "53 0A"},
    {0xFFF6, "53 0A"},
};
static_assert(all_well_formed(kTapeReturnRows));

std::vector<std::uint8_t> row_bytes(const RamRow& row) {
    std::vector<std::uint8_t> once;
    for (std::size_t k = 0; k + 1 < row.hex.size(); k += 3) {
        once.push_back(static_cast<std::uint8_t>(hex_digit(row.hex[k]) * 16 + hex_digit(row.hex[k + 1])));
    }
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t n = 0; n < row.repeat; ++n) bytes.insert(bytes.end(), once.begin(), once.end());
    return bytes;
}

// The rows' bytes from from on: a row that starts below it loses its front.
void add_rows_from(std::vector<MemoryPatch>& patches, std::span<const RamRow> rows, std::uint32_t from) {
    for (const RamRow& row : rows) {
        std::vector<std::uint8_t> bytes = row_bytes(row);
        const std::uint32_t end = std::uint32_t{row.address} + bytes.size();
        if (end <= from) continue;
        const std::size_t cut = row.address < from ? from - row.address : 0;
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        patches.push_back({static_cast<std::uint16_t>(row.address + cut), std::move(bytes)});
    }
}

}  // namespace

const std::span<const RamRow> kTapeRam{kTapeRamRows};
const std::span<const RamRow> kTapeRamMtx512{kTapeRamMtx512Rows};
const std::span<const RamRow> kTapeRamMtx500{kTapeRamMtx500Rows};
const std::span<const RamRow> kColdStartRam{kColdStartRows};

std::vector<MemoryPatch> patches_of(std::span<const RamRow> rows) {
    std::vector<MemoryPatch> patches;
    add_rows_from(patches, rows, 0);
    return patches;
}

std::array<std::uint8_t, 16> basic_return_stack(std::uint16_t line_pointer) {
    const std::uint16_t words[] = {0x00F0, 0xFD81, line_pointer, 0x2CF0, 0x2CDB, 0x2CF0, 0x029F, 0x0000};
    std::array<std::uint8_t, 16> stack{};
    for (std::size_t k = 0; k < 8; ++k) {
        stack[2 * k] = static_cast<std::uint8_t>(words[k] & 0xFF);
        stack[2 * k + 1] = static_cast<std::uint8_t>(words[k] >> 8);
    }
    return stack;
}

std::vector<MemoryPatch> tape_start_patches(MtxModel model, std::uint16_t systop, std::uint16_t line_pointer) {
    const bool mtx512 = model == MtxModel::Mtx512;
    std::vector<MemoryPatch> patches;
    patches.push_back({kLstpg, {static_cast<std::uint8_t>(mtx512 ? 0x01 : 0x00)}});
    patches.push_back({kPage, {0x00}});
    const std::uint32_t from = std::max<std::uint32_t>(systop, kAboveSysvars);
    add_rows_from(patches, kTapeRam, from);
    add_rows_from(patches, mtx512 ? kTapeRamMtx512 : kTapeRamMtx500, from);
    const std::array<std::uint8_t, 16> stack = basic_return_stack(line_pointer);
    patches.push_back({kBasicStackTop, {stack.begin(), stack.end()}});
    return patches;
}

EntryRegisters tape_entry_registers(std::uint16_t entry) {
    EntryRegisters registers;
    registers.pc = entry;
    registers.hl = entry;
    registers.de = 0xFFF8;
    registers.af = 0xC251;
    return registers;
}

std::vector<MemoryPatch> code_file_start_patches() { return patches_of(kColdStartRam); }

EntryRegisters code_file_entry_registers(std::uint16_t base) {
    EntryRegisters registers;
    registers.pc = base;
    registers.hl = 0x4000;
    registers.ix = 0xFA7A;
    return registers;
}

TapeLoadReturn tape_load_return(std::uint16_t address, std::uint16_t length, std::uint8_t last_byte) {
    TapeLoadReturn state;
    state.c = last_byte;
    state.hl = static_cast<std::uint16_t>(address + length);
    return state;
}

std::vector<MemoryPatch> tape_return_patches() { return patches_of(kTapeReturnRows); }

}  // namespace brivel

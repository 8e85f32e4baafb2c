// The state a real MTX is in when a loaded program's own code starts, and
// what its tape routine leaves behind, as measured on MTX512s and MTX500s
// running their own ROMs: plain data, for the emulated MTX to start from.
// These are RAM and register values that the ROM leaves; no byte of a ROM
// is among them.
//
// Two moments:
// - a tape's code, entered by BASIC after LOAD "" (from an ASSEM line by
//   JP (HL), from USER through the hook at 0xFA89): the save's system
//   variables in place, the RAM above SYSTOP as the ROM keeps it while a
//   LOAD is in progress, BASIC's return stack at 0xFD3A;
// - a code file's code, entered at its base: the system variables of a
//   cold-started MTX512, the same for every file.
// Bytes that no table names are 0x00, as a fresh emulated MTX holds them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace brivel {

enum class MtxModel { Mtx500, Mtx512 };

// A run of measured bytes: repeat copies of hex (two digits a byte, one
// space between bytes, as "C3 11 1C") from address on.
struct RamRow {
    std::uint16_t address = 0;
    std::string_view hex;
    std::uint16_t repeat = 1;
};

// Bytes to put into memory from address on, as the caller writes them.
struct MemoryPatch {
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes;
};

// The CPU at the program's first instruction. Registers that were not
// measured (BC, and IX on a tape, AF and DE in a code file) are 0.
struct EntryRegisters {
    std::uint16_t pc = 0;
    std::uint16_t sp = 0xFD3A;
    std::uint16_t af = 0;
    std::uint16_t bc = 0;
    std::uint16_t de = 0;
    std::uint16_t hl = 0;
    std::uint16_t ix = 0;
    std::uint16_t iy = 0x0000;
    std::uint8_t i = 0xFF;
    std::uint8_t interrupt_mode = 2;
    bool interrupts_on = true;  // IFF1 (and IFF2)
    std::uint8_t iobyte = 0x00;  // port 0: ROM mode, RAM page 0
};

// The CTC channel that the ROM runs as the periodic interrupt: timer mode,
// prescaler 256, time constant 0x7D, one interrupt every 32,000 T-states
// (125 a second at 4 MHz), vector 0xF0. With I = 0xFF the handler is the
// word at 0xFFF0.
struct CtcSetup {
    std::uint8_t channel = 0;  // ports 0x08-0x0B are channels 0-3
    std::uint8_t control = 0xA5;
    std::uint8_t time_constant = 0x7D;
    std::uint8_t vector = 0xF0;
};
constexpr CtcSetup kRomCtc{};
constexpr std::uint32_t kRomInterruptPeriod = 256u * kRomCtc.time_constant;  // T-states

// --- A tape's code ---

// The patches for a tape's first code, over the save's system variables:
// LSTPG (0xFA7A) with the machine's own value and PAGE (0xFAD2) 0, as the
// ROM writes them during the LOAD; the RAM above SYSTOP for model, from
// 0xFB4B on but never below systop, so that a save whose own block reaches
// higher keeps its bytes; (0xFD67) = 0 and (0xFD68) = 1, a LOAD in
// progress; the hooks and the IM 2 table; and BASIC's return stack at
// 0xFD3A with line_pointer in it. No two patches overlap.
std::vector<MemoryPatch> tape_start_patches(MtxModel model, std::uint16_t systop, std::uint16_t line_pointer);

// The stack from 0xFD3A as BASIC leaves it when it enters a block's code:
// a RET goes back into BASIC (ROM 0x00F0), which goes on with the next
// statement; line_pointer is the interpreter's place in the program.
//   00F0 FD81 <line pointer> 2CF0 2CDB 2CF0 029F 0000
constexpr std::uint16_t kBasicStackTop = 0xFD3A;
std::array<std::uint8_t, 16> basic_return_stack(std::uint16_t line_pointer);

// The registers at a tape's code entered at entry: PC = HL = entry,
// SP = 0xFD3A, DE = 0xFFF8 and AF = 0xC251 as on almost every tape.
EntryRegisters tape_entry_registers(std::uint16_t entry);

// --- A code file's code ---

// Every nonzero byte of 0xF8F2-0xFFFF on a cold-started MTX512 (LSTPG 1,
// STKLIM 0xF8F2, SYSTOP 0xFB4B, SSTACK 0xFD48, the hooks, the IM 2
// table). No two patches overlap.
std::vector<MemoryPatch> code_file_start_patches();

// The registers at a code file's code entered at base: SP = 0xFD3A,
// HL = 0x4000, IX = 0xFA7A.
EntryRegisters code_file_entry_registers(std::uint16_t base);

// --- The tape routine (0x0AAE) ---

// What a LOAD of length bytes to address leaves, the last of them
// last_byte: the registers below; (0xFFF2) = (0xFFF6) = 0x0A53
// (tape_return_patches); the CTC set up again as kRomCtc.
struct TapeLoadReturn {
    std::uint8_t a = 0x7D;
    std::uint8_t f = 0x44;
    std::uint8_t b = 0x00;
    std::uint8_t c = 0x00;  // the last byte read
    std::uint16_t de = 0x0000;
    std::uint16_t hl = 0x0000;  // address + length
    std::uint16_t ix = 0xFD60;
};
TapeLoadReturn tape_load_return(std::uint16_t address, std::uint16_t length, std::uint8_t last_byte);
std::vector<MemoryPatch> tape_return_patches();

// --- The tables, for checks and for callers that apply rows themselves ---

// The RAM above SYSTOP while a tape loads, on both models (0xFD44, which
// BASIC's return stack covers, left out), and what differs per model.
extern const std::span<const RamRow> kTapeRam;
extern const std::span<const RamRow> kTapeRamMtx512;
extern const std::span<const RamRow> kTapeRamMtx500;
// The cold-started MTX512's nonzero bytes of 0xF8F2-0xFFFF.
extern const std::span<const RamRow> kColdStartRam;

// The bytes of rows, one patch a row.
std::vector<MemoryPatch> patches_of(std::span<const RamRow> rows);

}  // namespace brivel

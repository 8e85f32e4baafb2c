// The MTX's measured state when a program's code starts, checked byte by
// byte against the measurements as the MTX's memory would hold them after
// the patches: hooks, the IM 2 table, LSTPG per model, a LOAD in progress,
// BASIC's return stack, the cold-started system variables.
#include "mtx/start_state.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace brivel {
namespace {

// The 64 KiB the patches are put into, with how often each byte was
// written, so that an overlap of two patches shows.
struct PatchedMemory {
    explicit PatchedMemory(const std::vector<MemoryPatch>& patches) {
        for (const MemoryPatch& patch : patches) {
            for (std::size_t k = 0; k < patch.bytes.size(); ++k) {
                const std::size_t address = patch.address + k;
                EXPECT_LT(address, 0x10000u) << "a patch from " << patch.address << " runs past 0xFFFF";
                if (address >= 0x10000) break;
                ram[address] = patch.bytes[k];
                if (++writes[address] == 2) overlaps.push_back(static_cast<std::uint16_t>(address));
            }
        }
    }
    std::vector<std::uint8_t> at(std::uint16_t address, std::size_t count) const {
        return {ram.begin() + address, ram.begin() + address + static_cast<std::ptrdiff_t>(count)};
    }
    std::uint16_t word(std::uint16_t address) const {
        return static_cast<std::uint16_t>(ram[address] | ram[address + 1u] << 8);
    }
    bool written(std::uint16_t address) const { return writes[address] != 0; }

    std::array<std::uint8_t, 0x10000> ram{};
    std::array<int, 0x10000> writes{};
    std::vector<std::uint16_t> overlaps;
};

using B = std::vector<std::uint8_t>;

TEST(TapeStartState, Mtx512HasTheHooksTheIm2TableALoadInProgressAndBasicsStack) {
    const PatchedMemory memory(tape_start_patches(MtxModel::Mtx512, 0xFB4B, 0x4123));
    EXPECT_TRUE(memory.overlaps.empty()) << "first overlap at " << memory.overlaps.front();

    EXPECT_EQ(memory.at(0xFD4B, 3), (B{0xC3, 0x11, 0x1C}));  // JP 1C11
    EXPECT_EQ(memory.at(0xFD4E, 3), (B{0xC3, 0x03, 0x1C}));  // the RST 38 hook
    EXPECT_EQ(memory.at(0xFD51, 3), (B{0xC3, 0x22, 0x36}));  // the keyboard hook
    EXPECT_EQ(memory.at(0xFD54, 3), (B{0xC3, 0xAF, 0x18}));  // the RST 28 hook
    EXPECT_EQ(memory.at(0xFFF0, 8), (B{0x80, 0x07, 0x53, 0x0A, 0x11, 0x1C, 0x53, 0x0A}));
    EXPECT_EQ(memory.ram[0xFFED], 0xC9);
    EXPECT_EQ(memory.ram[0xFA7A], 0x01) << "LSTPG of a 64 KiB machine";
    EXPECT_TRUE(memory.written(0xFAD2));
    EXPECT_EQ(memory.ram[0xFAD2], 0x00) << "PAGE";
    EXPECT_TRUE(memory.written(0xFD67));
    EXPECT_EQ(memory.ram[0xFD67], 0x00);
    EXPECT_EQ(memory.ram[0xFD68], 0x01) << "a LOAD, not a SAVE";
    EXPECT_EQ(memory.ram[0xFD66], 0x40);
    EXPECT_EQ(memory.ram[0xFB4E], 0xFF);
    // BASIC's line buffer: 151 spaces, FB53 to FBE9.
    EXPECT_EQ(memory.at(0xFB53, 151), B(151, 0x20));
    EXPECT_EQ(memory.ram[0xFB52], 0x00);
    EXPECT_EQ(memory.ram[0xFBEA], 0x00);

    const std::uint16_t stack[] = {0x00F0, 0xFD81, 0x4123, 0x2CF0, 0x2CDB, 0x2CF0, 0x029F, 0x0000};
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(memory.word(static_cast<std::uint16_t>(0xFD3A + 2 * k)), stack[k]) << "stack word " << k;
    }
    EXPECT_EQ(memory.at(0xFD44, 2), (B{0xF0, 0x2C})) << "as measured above SYSTOP";
    for (std::uint32_t address = 0; address < 0xF8F2; ++address) {
        ASSERT_FALSE(memory.written(static_cast<std::uint16_t>(address))) << address;
    }
}

TEST(TapeStartState, Mtx500HasItsOwnLstpgAndItsDifferences) {
    const PatchedMemory memory(tape_start_patches(MtxModel::Mtx500, 0xFB4B, 0x8100));
    EXPECT_TRUE(memory.overlaps.empty()) << "first overlap at " << memory.overlaps.front();
    EXPECT_TRUE(memory.written(0xFA7A));
    EXPECT_EQ(memory.ram[0xFA7A], 0x00) << "LSTPG of an MTX500";
    EXPECT_EQ(memory.ram[0xFD66], 0x80);
    EXPECT_EQ(memory.ram[0xFD5A], 0x30);
    // The 500's two runs either side of the FCF2 both models hold.
    EXPECT_EQ(memory.at(0xFCEA, 16), (B{0xAF, 0x08, 0x5B, 0xFA, 0x58, 0x3A, 0xD1, 0x07, 0xAF, 0x08, 0x5B, 0xFA,
                                        0xAF, 0x08, 0x5B, 0xFA}));
    EXPECT_EQ(memory.at(0xFFB1, 6), (B{0xF5, 0xF5, 0x00, 0xF5, 0x00, 0x01}));
    EXPECT_EQ(memory.ram[0xFF6E], 0x12);
    EXPECT_EQ(memory.at(0xFFF0, 8), (B{0x80, 0x07, 0x53, 0x0A, 0x11, 0x1C, 0x53, 0x0A}));

    const PatchedMemory mtx512(tape_start_patches(MtxModel::Mtx512, 0xFB4B, 0x8100));
    EXPECT_EQ(mtx512.ram[0xFD5A], 0x00);
    EXPECT_EQ(mtx512.ram[0xFF6E], 0x00);
}

TEST(TapeStartState, ASaveWhoseBlockReachesAboveFb4bKeepsItsOwnBytes) {
    const PatchedMemory memory(tape_start_patches(MtxModel::Mtx512, 0xFB60, 0x4000));
    for (std::uint16_t address = 0xFB4B; address < 0xFB60; ++address) {
        EXPECT_FALSE(memory.written(address)) << address;
    }
    EXPECT_EQ(memory.at(0xFB60, 0xFBEA - 0xFB60), B(0xFBEA - 0xFB60, 0x20)) << "the line buffer's tail";
    EXPECT_EQ(memory.ram[0xFA7A], 0x01) << "LSTPG is the ROM's, whatever SYSTOP";
    EXPECT_EQ(memory.ram[0xFD68], 0x01);
}

TEST(TapeStartState, RegistersAtTheBlocksCode) {
    const EntryRegisters r = tape_entry_registers(0x4007);
    EXPECT_EQ(r.pc, 0x4007);
    EXPECT_EQ(r.hl, 0x4007) << "BASIC enters with JP (HL)";
    EXPECT_EQ(r.sp, 0xFD3A);
    EXPECT_EQ(r.sp, kBasicStackTop);
    EXPECT_EQ(r.de, 0xFFF8);
    EXPECT_EQ(r.af, 0xC251);
    EXPECT_EQ(r.iy, 0x0000);
    EXPECT_EQ(r.i, 0xFF);
    EXPECT_EQ(r.interrupt_mode, 2);
    EXPECT_TRUE(r.interrupts_on);
    EXPECT_EQ(r.iobyte, 0x00);
}

TEST(CodeFileStartState, ColdStartedMtx512SystemVariables) {
    const PatchedMemory memory(code_file_start_patches());
    EXPECT_TRUE(memory.overlaps.empty()) << "first overlap at " << memory.overlaps.front();
    EXPECT_EQ(memory.ram[0xFA7A], 0x01) << "LSTPG";
    EXPECT_EQ(memory.word(0xFA92), 0xF8F2) << "STKLIM";
    EXPECT_EQ(memory.word(0xFA94), 0xFB4B) << "SYSTOP";
    EXPECT_EQ(memory.word(0xFA96), 0xFD48) << "SSTACK";
    EXPECT_EQ(memory.ram[0xFA98], 0xC9) << "the interrupt's task hook: RET";
    EXPECT_EQ(memory.at(0xFA89, 3), (B{0x00, 0xC9, 0xC9})) << "the USER hook: NOP, RET";
    EXPECT_EQ(memory.at(0xFD4B, 16), (B{0xC3, 0x11, 0x1C, 0xC3, 0x03, 0x1C, 0xC3, 0x22, 0x36, 0xC3, 0xAF, 0x18,
                                        0x30, 0x30, 0x30, 0x30}));
    EXPECT_EQ(memory.at(0xFFF0, 8), (B{0x80, 0x07, 0x00, 0x00, 0x11, 0x1C, 0x00, 0x00}))
        << "no tape handler in the IM 2 table before a tape is used";
    EXPECT_EQ(memory.ram[0xFD68], 0x00);
    for (std::uint32_t address = 0; address < 0x10000; ++address) {
        if (!memory.written(static_cast<std::uint16_t>(address))) continue;
        ASSERT_GE(address, 0xF8F2u);
        ASSERT_NE(memory.ram[address], 0x00) << "only nonzero bytes are listed, at " << address;
    }

    const EntryRegisters r = code_file_entry_registers(0x8000);
    EXPECT_EQ(r.pc, 0x8000);
    EXPECT_EQ(r.sp, 0xFD3A);
    EXPECT_EQ(r.hl, 0x4000);
    EXPECT_EQ(r.ix, 0xFA7A);
    EXPECT_EQ(r.iy, 0x0000);
    EXPECT_EQ(r.i, 0xFF);
    EXPECT_EQ(r.interrupt_mode, 2);
    EXPECT_TRUE(r.interrupts_on);
}

TEST(TapeRoutineReturn, RegistersTapeVectorsAndTheCtc) {
    const TapeLoadReturn r = tape_load_return(0xFF00, 0x0200, 0x5A);
    EXPECT_EQ(r.a, 0x7D);
    EXPECT_EQ(r.f, 0x44);
    EXPECT_EQ(r.b, 0x00);
    EXPECT_EQ(r.c, 0x5A) << "the last byte read";
    EXPECT_EQ(r.de, 0x0000);
    EXPECT_EQ(r.hl, 0x0100) << "address + length, modulo 65536";
    EXPECT_EQ(r.ix, 0xFD60);

    const PatchedMemory memory(tape_return_patches());
    EXPECT_TRUE(memory.overlaps.empty());
    EXPECT_EQ(memory.word(0xFFF2), 0x0A53);
    EXPECT_EQ(memory.word(0xFFF6), 0x0A53);
    EXPECT_FALSE(memory.written(0xFFF0)) << "the periodic interrupt's handler stays as it was";

    EXPECT_EQ(kRomCtc.channel, 0);
    EXPECT_EQ(kRomCtc.control, 0xA5);
    EXPECT_EQ(kRomCtc.time_constant, 0x7D);
    EXPECT_EQ(kRomCtc.vector, 0xF0);
    EXPECT_EQ(kRomInterruptPeriod, 32000u);
}

}  // namespace
}  // namespace brivel

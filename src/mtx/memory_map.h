// What the Z80 of the emulated MTX sees at each address: a byte of RAM, a
// byte of ROM, or nothing (reads 0xFF, writes are lost), as port 0 and the
// machine's RAM select it. One map per machine; MtxMachine asks it on every
// read and write.
//
// Port 0: bits 0-3 the RAM page, bits 4-6 the ROM page, bit 7 all-RAM mode.
//
// Two kinds of map:
// - the stand-in's, for the machine without ROMs: in ROM mode nothing at
//   0x0000-0x3FFF and RAM at 0x4000-0xFFFF, in all-RAM mode RAM everywhere;
//   the page bits are not looked at, as if every program used page 0;
// - the real machine's, as MAME's MTX driver pages it: in ROM mode the OS
//   at 0x0000-0x1FFF, the ROM page at 0x2000-0x3FFF (0 BASIC, 1 ASSEM, the
//   others empty), the RAM page at 0x4000-0xBFFF and the fixed RAM at
//   0xC000-0xFFFF; in all-RAM mode the RAM page at 0x0000-0xBFFF. A page
//   shows only the RAM the machine has: an MTX512 of 64 KiB has page 0
//   whole and, in ROM mode, page 1's 16 KiB at 0x8000; an MTX500's 32 KiB
//   are 0x8000-0xFFFF of page 0 in either mode.
//
// The RAM is indexed as page 0 shows it in all-RAM mode, so that on both
// maps an address of page 0 is its own index (the record's RAM reads the
// same either way); page 1 of an MTX512 is index 0x0000-0x3FFF, which it
// shows at 0x8000-0xBFFF.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace brivel {

class MtxMemoryMap {
public:
    enum class Kind : std::uint8_t { Nothing, Ram, Rom };

    // The images a real machine's ROM mode shows (each 8 KiB, kept alive by
    // the caller); an empty span for one that is not there.
    struct Roms {
        std::span<const std::uint8_t> os;
        std::span<const std::uint8_t> basic;
        std::span<const std::uint8_t> assem;
    };

    // The stand-in's map, in ROM mode.
    MtxMemoryMap() { select(0x00); }
    // The real machine's, with ram_kib of RAM (32 or 64), in ROM mode with
    // page 0.
    MtxMemoryMap(const Roms& roms, unsigned ram_kib);

    // Port 0 written.
    void select(std::uint8_t port0);
    std::uint8_t port0() const { return port0_; }
    bool all_ram() const { return (port0_ & kAllRamBit) != 0; }
    bool real() const { return real_; }

    Kind kind(std::uint16_t address) const { return slots_[address >> kSlotShift].kind; }
    // The RAM index of a Ram address.
    std::uint16_t ram_index(std::uint16_t address) const {
        return static_cast<std::uint16_t>(slots_[address >> kSlotShift].base + (address & kSlotMask));
    }
    // The byte of a Rom address.
    std::uint8_t rom_byte(std::uint16_t address) const {
        const Slot& slot = slots_[address >> kSlotShift];
        const std::size_t at = slot.base + (address & kSlotMask);
        return at < slot.rom.size() ? slot.rom[at] : 0xFF;
    }

    static constexpr std::uint8_t kAllRamBit = 0x80;

private:
    static constexpr unsigned kSlotShift = 13;  // 8 KiB slots
    static constexpr std::uint16_t kSlotMask = 0x1FFF;
    struct Slot {
        Kind kind = Kind::Nothing;
        std::uint16_t base = 0;  // RAM index of the slot's first byte, or offset into rom
        std::span<const std::uint8_t> rom;
    };
    void select_stand_in();
    void select_real();
    // The 16 KiB at bank * 0x4000 show the machine's RAM from physical
    // offset phys on (as MAME numbers it), or nothing where there is none.
    void map_bank(unsigned bank, std::uint32_t phys);
    void map_rom(unsigned slot, std::span<const std::uint8_t> image);

    std::array<Slot, 8> slots_{};
    std::uint8_t port0_ = 0;
    bool real_ = false;
    Roms roms_{};
    unsigned ram_kib_ = 64;
};

}  // namespace brivel

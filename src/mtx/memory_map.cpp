// The MTX's memory map: port 0's pages, as MAME's MTX driver sets them.
#include "mtx/memory_map.h"

namespace brivel {

namespace {

constexpr std::uint32_t kBank = 0x4000;

// MAME's physical RAM: the fixed 16 KiB (0xC000-0xFFFF) first, then page 0's
// 0x8000-0xBFFF, then its 0x4000-0x7FFF, then (all-RAM mode) its
// 0x0000-0x3FFF; ROM mode's page 1 shows that last block at 0x8000. As an
// index of the machine's RAM (page 0 in all-RAM mode): the blocks in
// reverse.
std::uint16_t index_of(std::uint32_t phys) {
    const std::uint32_t block = phys / kBank;
    return static_cast<std::uint16_t>((3 - block) * kBank + phys % kBank);
}

}  // namespace

MtxMemoryMap::MtxMemoryMap(const Roms& roms, unsigned ram_kib) : real_(true), roms_(roms), ram_kib_(ram_kib) {
    select(0x00);
}

void MtxMemoryMap::select(std::uint8_t port0) {
    port0_ = port0;
    if (real_) {
        select_real();
    } else {
        select_stand_in();
    }
}

void MtxMemoryMap::select_stand_in() {
    for (unsigned slot = 0; slot < slots_.size(); ++slot) {
        const bool ram = all_ram() || slot >= 2;
        slots_[slot] = {ram ? Kind::Ram : Kind::Nothing, static_cast<std::uint16_t>(slot << kSlotShift), {}};
    }
}

void MtxMemoryMap::map_bank(unsigned bank, std::uint32_t phys) {
    const bool there = phys + kBank <= ram_kib_ * 1024u && phys + kBank <= 0x10000;
    for (unsigned half = 0; half < 2; ++half) {
        Slot& slot = slots_[bank * 2 + half];
        slot = {there ? Kind::Ram : Kind::Nothing,
                there ? static_cast<std::uint16_t>(index_of(phys) + half * 0x2000) : std::uint16_t{0}, {}};
    }
}

void MtxMemoryMap::map_rom(unsigned slot, std::span<const std::uint8_t> image) {
    slots_[slot] = {image.empty() ? Kind::Nothing : Kind::Rom, 0, image};
}

void MtxMemoryMap::select_real() {
    const std::uint32_t ram_page = port0_ & 0x0F;
    const unsigned rom_page = (port0_ >> 4) & 0x07;
    if (all_ram()) {
        map_bank(0, ram_page == 0 ? 0xC000 : 0x10000 + (ram_page - 1) * 0xC000);
        map_bank(1, ram_page == 0 ? 0x8000 : 0x14000 + (ram_page - 1) * 0xC000);
        map_bank(2, ram_page == 0 ? 0x4000 : 0x18000 + (ram_page - 1) * 0xC000);
    } else {
        map_rom(0, roms_.os);
        map_rom(1, rom_page == 0 ? roms_.basic : rom_page == 1 ? roms_.assem : std::span<const std::uint8_t>());
        map_bank(1, ram_page == 0 ? 0x8000 : 0x10000 + (ram_page - 1) * 0x8000);
        map_bank(2, ram_page == 0 ? 0x4000 : 0xC000 + (ram_page - 1) * 0x8000);
    }
    map_bank(3, 0x0000);
}

}  // namespace brivel

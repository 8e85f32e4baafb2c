// The MTX's memory map as port 0 pages it: the stand-in's, which looks at
// bit 7 only, and the real machine's, as MAME's MTX driver sets it.
#include "mtx/memory_map.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace brivel {
namespace {

using Kind = MtxMemoryMap::Kind;

// What each 16 KiB shows: 'O' the OS (and 'B' BASIC, 'A' ASSEM, '-' an
// empty ROM page) at 0x0000-0x3FFF as two letters, then per 16 KiB 'r'
// with the RAM index it starts at, or '-' for nothing.
std::string shown(const MtxMemoryMap& map) {
    std::string text;
    for (unsigned slot = 0; slot < 8; ++slot) {
        const auto address = static_cast<std::uint16_t>(slot * 0x2000);
        switch (map.kind(address)) {
            case Kind::Rom: text += static_cast<char>(map.rom_byte(address)); break;
            case Kind::Nothing: text += '-'; break;
            case Kind::Ram: {
                char cell[8];
                std::snprintf(cell, sizeof cell, "%X", map.ram_index(address) >> 13);
                text += cell;
                break;
            }
        }
    }
    return text;
}

TEST(MemoryMap, PagesAsMamesMtxDriverDoes) {
    const std::vector<std::uint8_t> os(0x2000, 'O'), basic(0x2000, 'B'), assem(0x2000, 'A');
    const MtxMemoryMap::Roms roms{os, basic, assem};
    struct Case {
        unsigned ram_kib;
        std::uint8_t port0;
        const char* shown;  // 8 KiB slots: a letter of a ROM, the RAM index / 0x2000, '-' nothing
    };
    const Case cases[] = {
        {64, 0x00, "OB234567"},  // ROM mode, page 0: the RAM's index is its address
        {64, 0x10, "OA234567"},  // ROM page 1: ASSEM
        {64, 0x20, "O-234567"},  // ROM pages 2-7: nothing
        {64, 0x01, "OB--0167"},  // RAM page 1: only its 16 KiB at 0x8000, the block all-RAM mode shows at 0x0000
        {64, 0x02, "OB----67"},  // no page 2 on 64 KiB
        {64, 0x80, "01234567"},  // all-RAM mode, page 0
        {64, 0x81, "------67"},  // no page 1 in all-RAM mode on 64 KiB
        {32, 0x00, "OB--4567"},  // an MTX500: nothing at 0x4000-0x7FFF
        {32, 0x80, "----4567"},  // and nothing below 0x8000 in all-RAM mode
        {32, 0x01, "OB----67"},
    };
    for (const Case& c : cases) {
        MtxMemoryMap map(roms, c.ram_kib);
        map.select(c.port0);
        std::string want = c.shown;
        EXPECT_EQ(shown(map), want) << c.ram_kib << " KiB, port 0 = " << static_cast<int>(c.port0);
    }
}

TEST(MemoryMap, TheStandInLooksAtBitSevenOnly) {
    MtxMemoryMap map;
    for (std::uint8_t port0 : {0x00, 0x01, 0x10, 0x2F}) {
        map.select(port0);
        EXPECT_EQ(shown(map), "--234567") << static_cast<int>(port0);
    }
    map.select(0x81);
    EXPECT_EQ(shown(map), "01234567");
}

}  // namespace
}  // namespace brivel

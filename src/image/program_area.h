// Where a saved MTX program lies in memory: the program area (the BASIC
// lines, then the Noddy pages, then the arrays) and the addresses from which
// the listing reads it.
//
// The ROM sets BASBOT to 0x4000 on every machine, but a program starts on
// the last RAM page at BASBOT + 0x4000: at 0x4000 on an MTX512 (LSTPG 1 or
// more), at 0x8000 on an MTX500 (LSTPG 0), which has no RAM below 0x8000.
// That start is the program area's origin. ARRTOP is no address but the
// area's length from the origin, and the pointers of the variables' value
// records count from the origin too.
#pragma once

#include <cstdint>

#include "image/sysvars.h"

namespace brivel {

// The origin of the program area on a machine whose last RAM page is lstpg.
constexpr std::uint16_t program_origin(std::uint8_t lstpg) { return lstpg == 0 ? 0x8000 : 0x4000; }

// The offset from the origin of an address in the program area. An address
// below the origin (a save that the rule above does not describe) counts
// within its 16 KiB page.
constexpr std::uint16_t program_offset(std::uint16_t address, std::uint16_t origin) {
    return address >= origin ? static_cast<std::uint16_t>(address - origin)
                             : static_cast<std::uint16_t>(address & 0x3FFF);
}

// The addresses from which the BASIC walk reads.
struct ProgramArea {
    std::uint16_t origin = 0x4000;
    // Where the first BASIC line is: BASBOT, or BASBOT + 0x4000 on an
    // MTX500 whose program reaches that far.
    std::uint16_t basic_start = 0;
    // A list-protected save: BASBOT cleared (BASTOP too, mostly), the
    // program still in the ARRTOP bytes from the origin.
    bool hidden = false;
};

// basic_len_arrtop is the -a option: with it the walk runs from BASBOT as
// given up to the end of the program area, and no program counts as hidden.
ProgramArea locate_program(const SysvarPointers& pointers, bool basic_len_arrtop);

}  // namespace brivel

// The MTX system-variable block: the top of memory from image_start up to
// systop, holding the system variables at 0xFA52..0xFB4A.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bytes.h"
#include "common/input_file.h"

namespace brivel {

// Where the MTX keeps the system variables that the program reads: the one
// table of their addresses, for the -S listing, the save layout and the
// hints alike.
struct SysvarAddresses {
    std::uint16_t first = 0xFA52;    // CTRBADR, the first system variable
    std::uint16_t end = 0xFB4B;      // just past DESAVE, the last
    std::uint16_t lstpg = 0xFA7A;    // LSTPG
    std::uint16_t varnam = 0xFA7B;   // VARNAM
    std::uint16_t valbot = 0xFA7D;   // VALBOT
    std::uint16_t calcbot = 0xFA7F;  // CALCBOT
    std::uint16_t calcst = 0xFA81;   // CALCST
    std::uint16_t systop = 0xFA94;   // SYSTOP
    std::uint16_t nbtop = 0xFAA4;    // NBTOP
    std::uint16_t bastop = 0xFAA7;   // BASTOP
    std::uint16_t basbot = 0xFAAA;   // BASBOT
    std::uint16_t arrtop = 0xFACC;   // ARRTOP
};
inline constexpr SysvarAddresses kSysvar{};

// The system variables that locate the later regions of a memory image.
struct SysvarPointers {
    std::uint16_t basbot = 0;   // BASBOT: bottom of the BASIC program
    std::uint16_t bastop = 0;   // BASTOP: top of the BASIC program
    std::uint16_t nbtop = 0;    // NBTOP: top of the Noddy pages
    std::uint16_t varnam = 0;   // VARNAM: bottom of the variable names
    std::uint16_t valbot = 0;   // VALBOT: bottom of the variable values
    std::uint16_t calcbot = 0;  // CALCBOT: bottom of the calculator stack
    std::uint16_t calcst = 0;   // CALCST: top of the calculator stack
    std::uint16_t arrtop = 0;   // ARRTOP: length of the program area
    std::uint8_t lstpg = 0;     // LSTPG: the last RAM page, 0 on an MTX500
};

struct ImageWalk;  // image/image_walk.h, which holds the pointers

// Reads the block from the walk's address up to its systop, lists it with
// -S, and fills the walk's pointers; the address ends past the bytes read.
// A variable that the block does not hold (image_start above 0xFA52, systop below 0xFB4B) reads
// as zero; the dumps before and after the variables show only bytes the
// block holds. When the file ends inside the block, -S lists it as far as
// the file goes (a field only whole), then report_file_end; the variables
// past the end read as zero.
void list_sysvars(ImageWalk& image);

// The pointers that a block saved from image_start holds, read from its
// bytes without listing them, as list_sysvars reads them; saved_systop gets
// the SYSTOP variable.
SysvarPointers sysvar_pointers(Bytes block, std::uint16_t image_start, std::uint16_t& saved_systop);

// The name of the system variable whose first byte is at address, as -S
// heads its field ("CALCBOT", "GOSTACK"), or empty where none starts.
std::string_view sysvar_name(std::uint16_t address);

}  // namespace brivel

// Where the blocks of a save lie, in the file and in the MTX's memory. A
// SAVE writes them one after another after its header, and a LOAD puts each
// back where it came from:
//   the system variables, image_start up to systop - 1;
//   the program area, ARRTOP bytes from its origin;
//   the variables, VARNAM up to CALCST - 1, so that the calculator stack
//   (CALCBOT up to CALCST - 1, which holds the SAVE's own name string at
//   that moment) is saved with them.
#pragma once

#include <cstdint>

#include "common/bytes.h"
#include "image/sysvars.h"

namespace brivel {

struct SaveLayout {
    std::uint16_t image_start = 0;
    std::uint16_t systop = 0;
    std::uint16_t origin = 0x4000;
    std::uint16_t arrtop = 0;
    std::uint16_t varnam = 0;
    std::uint16_t calcbot = 0;
    std::uint16_t calcst = 0;

    std::uint16_t sysvars_length() const { return static_cast<std::uint16_t>(systop - image_start); }
    std::uint16_t variables_length() const { return static_cast<std::uint16_t>(calcst - varnam); }
    // The calculator stack, when CALCST stands above CALCBOT; else none.
    std::uint16_t calculator_stack_length() const {
        return calcst > calcbot ? static_cast<std::uint16_t>(calcst - calcbot) : 0;
    }
    // The bytes of the blocks after the header.
    std::uint32_t length() const { return std::uint32_t{sysvars_length()} + arrtop + variables_length(); }
};

SaveLayout save_layout(std::uint16_t image_start, std::uint16_t systop, const SysvarPointers& pointers);

// A later save on the same tape, at the start of bytes: the header that
// the MTX writes there (0xFF, the 15-byte name, STKLIM and two bytes more),
// or the 18 of them that the first save of a .mtx file keeps (as when .mtx
// files are joined end to end), then a system-variable block, from STKLIM
// up to systop, that reads as one: it holds every system variable, its
// pointers stand in order and every block of the save lies inside bytes.
// Gives the header's length (kLaterSaveHeaderLength or
// kFirstSaveHeaderLength), or 0 when bytes start no save. A tape's own
// 20-byte form is tried first.
constexpr std::size_t kFirstSaveHeaderLength = 18;
constexpr std::size_t kLaterSaveHeaderLength = 20;
std::size_t later_save_header_length(Bytes bytes, std::uint16_t systop);
inline bool starts_later_save(Bytes bytes, std::uint16_t systop) {
    return later_save_header_length(bytes, systop) != 0;
}

}  // namespace brivel

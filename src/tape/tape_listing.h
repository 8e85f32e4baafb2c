// The tape after a save's own blocks, listed with -T: the calculator stack
// that the SAVE wrote with the variables, every block that the save's ASSEM
// blocks read from the tape when they run on the emulated MTX, listed where
// it loads, and then what is left: record padding, a later save, or the
// final dump.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "code/moved_code.h"
#include "common/bytes.h"
#include "image/save_layout.h"
#include "mtx/budgets.h"

namespace brivel {

// What the listing of one save hands on to its tape.
struct SaveOnTape {
    Bytes file;                         // the whole file, as far as it was kept
    std::uint64_t file_size = 0;        // the file's length, which may be more
    std::uint64_t save_offset = 0;      // where the save's header starts
    std::uint64_t header_length = 18;   // 18 for the first save of a .mtx, 20 for a later one, 4 for .sdx
    SaveLayout layout;
    std::uint64_t listed_to = 0;        // where the listing of the save's blocks stopped
    std::vector<std::uint16_t> entries; // the ASSEM blocks' first code bytes, in program order
};

// What the listings of a file's saves may still spend, all saves together.
struct TapeLimits {
    std::uint32_t budget_left = kTapeBudgetTotal;  // instructions the runs may take
    std::uint32_t moved_left = kMovedBytesPerFile;  // bytes of moved and made code listed (moved_code.h)
};

// Lists the calculator stack, runs the save's ASSEM blocks in program order
// and lists each block their calls of the tape routine read (as hex rows at
// the addresses they load to, or with -D as code told from data), with -D
// the code that the runs moved or made and ran (moved_code.h), then takes
// apart the bytes that no call read. Returns the file offset of a later
// save that follows, for the caller to list; otherwise the rest has gone to
// the final dump. What the runs spent and the listing of moved code showed
// is taken off limits.
std::optional<std::uint64_t> list_tape(const SaveOnTape& save, TapeLimits& limits);

// The bytes of padding at offset (a file offset) in file: up to the next
// 128-byte record's start, all one of the values CP/M and the emulators pad
// with (0x00, 0x1A, 0xE5), ending the file or followed by a later save. 0
// when the bytes there are not padding.
std::size_t record_padding(Bytes file, std::uint64_t offset, std::uint16_t systop);

}  // namespace brivel

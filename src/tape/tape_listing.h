// The tape after a save's own blocks, listed with -T: the calculator stack
// that the SAVE wrote with the variables, every block that the save's ASSEM
// blocks read from the tape when they ran on the emulated MTX (the run's
// record, which the driver hands in), listed where it loads, and then what
// is left: record padding, a later save, or the final dump.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "image/save_layout.h"
#include "mtx/run_record.h"

namespace brivel {

// What the listing of one save hands on to its tape.
struct SaveOnTape {
    Bytes file;                         // the whole file, as far as it was kept
    std::uint64_t file_size = 0;        // the file's length, which may be more
    std::uint64_t save_offset = 0;      // where the save's header starts
    std::uint64_t header_length = 18;   // 18 for the first save of a .mtx, 20 for a later one, 4 for .sdx
    SaveLayout layout;
    std::uint64_t listed_to = 0;        // where the listing of the save's blocks stopped
};

// The save's blocks after its header as its LOAD puts them in memory: the
// system variables, the program area and the variables, each as far as the
// file holds it.
std::vector<HeldBytes> save_in_memory(const SaveOnTape& save);

// The file's bytes in memory after run, for the copies of moved code to be
// looked for in: the save as its LOAD put it, then each block the tape
// routine loaded.
std::vector<HeldBytes> held_on_tape(const SaveOnTape& save, const MtxRun& run);

// Where the tape starts: after the calculator stack.
std::uint64_t tape_start(const SaveOnTape& save);

// Lists the calculator stack. Returns false when the file ends inside it:
// the save is then cut short, has no tape, and the rest of what the file
// holds has been dumped.
bool list_calculator_stack(const SaveOnTape& save);

// After run (the save's ASSEM blocks run on the tape from tape_start),
// lists each block their calls of the tape routine read (as hex rows at the
// addresses they load to, or with -D as code told from data), with -D the
// code that the runs moved or made and ran (moved_code.h), then takes apart
// the bytes that no call read. Returns the file offset of a later save that
// follows, for the caller to list; otherwise the rest has gone to the final
// dump. moved_left is how much moved and made code the listing of the file
// may still show (moved_code.h), and what this one shows is taken off it.
std::optional<std::uint64_t> list_tape(const SaveOnTape& save, const MtxRun& run, std::uint32_t& moved_left);

// What follows a save's blocks on its tape, taken apart: record padding
// (up to the next 128-byte record before a later save, or up to the end of
// the file's last record, all one value), then a later save, or else the
// record slack that fills the file's last record and the final dump.
struct TapeRest {
    struct Padding {
        std::uint64_t offset = 0;
        std::size_t length = 0;
        std::uint8_t value = 0;
    };
    std::vector<Padding> padding;              // in file order
    std::optional<std::uint64_t> later_save;   // where a later save starts
    std::optional<std::uint64_t> slack;        // slack from here to the file's end
    std::uint64_t dump_from = 0;               // without a later save: the final dump's first byte
};
TapeRest take_apart_tape_rest(const SaveOnTape& save, const MtxRun& run);

// The bytes of padding at offset (a file offset) in file: up to the next
// 128-byte record's start, all one of the values CP/M and the emulators pad
// with (0x00, 0x1A, 0xE5), ending the file or followed by a later save. 0
// when the bytes there are not padding.
std::size_t record_padding(Bytes file, std::uint64_t offset, std::uint16_t systop);

}  // namespace brivel

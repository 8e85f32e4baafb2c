// The saves of a file, listed: the regions of one save, and with -T the
// whole tape, each save then its tape (the blocks its machine code reads
// when the emulated MTX runs it, what follows them, a later save in turn).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/bytes.h"
#include "common/input_file.h"
#include "image/image_walk.h"
#include "mtx/rom_images.h"
#include "mtx/run_record.h"
#include "tape/tape_listing.h"

namespace brivel {

// Listed, or GaveUp when either gave up.
StageEnd worst_of(StageEnd a, StageEnd b);

// An .mtx or .sdx save after its header, whose system-variable block starts
// at the walk's address: every region begins in the file where the one
// before it stopped, so each stage runs once, in this order. A stage that
// meets a malformed record says so and the next one runs all the same;
// once the file has ended inside a region, the stages after it print their
// headings only.
StageEnd list_save_regions(ImageWalk& image);

// The most of a file that -T holds in memory: more than fifty times the
// longest MTX tape. What lies past it is counted, not listed.
constexpr std::size_t kTapeKept = 16u << 20;

// One save as the whole tape's listing met it: its number (1 for the
// first), its place on the tape (none when the file ends inside its
// blocks) and the run of its machine code (none when the file ends inside
// its calculator stack).
struct SaveVisit {
    unsigned number = 1;
    const SaveOnTape* save = nullptr;
    const MtxRun* run = nullptr;
};
using SaveVisitor = std::function<void(const SaveVisit&)>;
// Reads the first save's header from the file, which for an .sdx file sets
// SYSTOP, and gives the address of its system variables.
using ReadFirstHeader = std::function<void(InputFile&, std::uint16_t&)>;

// Lists the saves of whole (the file's bytes as far as they were kept; the
// file holds file_size) one after another: each as without -T, then its
// tape, which may lead to a later save, listed the same way in turn; the
// runs of all of them share the file's budget; with roms the real MTX runs
// each save instead (rom_run.h), and a line before the first save's blocks
// says which machine ran (rom_choice.h). visit, when given, is told of each
// save once it is listed.
StageEnd walk_whole_tape(Bytes whole, std::uint64_t file_size, std::uint16_t& systop,
                         const ReadFirstHeader& read_header, const std::optional<MtxRoms>& roms,
                         const SaveVisitor& visit);

}  // namespace brivel

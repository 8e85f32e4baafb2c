// The saves of a file, listed: one alone, or with -T the whole tape.
#include "driver/save_listing.h"

#include <algorithm>
#include <vector>

#include "basic/basic_lister.h"
#include "basic/noddy_lister.h"
#include "basic/run_order.h"
#include "code/moved_code.h"
#include "common/options.h"
#include "common/output.h"
#include "image/file_headers.h"
#include "image/final_dump.h"
#include "image/program_area.h"
#include "image/save_layout.h"
#include "image/sysvars.h"
#include "mtx/budgets.h"
#include "driver/rom_choice.h"
#include "mtx/loader_run.h"
#include "mtx/rom_run.h"
#include "variables/variable_lister.h"

namespace brivel {

// An .mtx or .sdx save after its header, whose system-variable block starts
// at the walk's address: every region begins in the file where the one
// before it stopped, so each stage runs once, in this order. A stage that
// meets a malformed record says so and the next one runs all the same;
// once the file has ended inside a region, the stages after it print their
// headings only.
StageEnd list_save_regions(ImageWalk& image) {
    list_sysvars(image);
    image.area = locate_program(image.pointers, options.basic_len_arrtop);
    const StageEnd basic = list_basic(image);
    list_noddy(image);
    list_variables(image);
    return basic;
}

StageEnd worst_of(StageEnd a, StageEnd b) { return a == StageEnd::GaveUp ? a : b; }

namespace {

// The machine that made the save: an MTX500 keeps its program from 0x8000,
// which is where the area's origin stands when the save's LSTPG is 0.
MtxModel saved_model(const ProgramArea& area) { return area.origin == 0x8000 ? MtxModel::Mtx500 : MtxModel::Mtx512; }

// The save as the real MTX's LOAD "" reads it, then every byte after it:
// the 18-byte header a LOAD reads (FF, the name, STKLIM: a longer header's
// first 18 bytes, or made up for a header that has none), then the file
// from the save's system variables on. tape_offset is where the file's
// bytes start in it, own_length how much of it is the save's own.
struct RomTape {
    std::vector<std::uint8_t> bytes;
    std::uint64_t first_offset = 0;
    std::size_t own_length = 0;
};
RomTape rom_tape_of(const SaveOnTape& save) {
    constexpr std::size_t kLoadHeader = 18;
    RomTape tape;
    const Bytes file = save.file;
    const std::uint64_t body = std::min<std::uint64_t>(save.save_offset + save.header_length, file.size());
    if (save.header_length >= kLoadHeader && save.save_offset + kLoadHeader <= file.size()) {
        const Bytes header = file.subspan(static_cast<std::size_t>(save.save_offset), kLoadHeader);
        tape.bytes.assign(header.begin(), header.end());
    } else {
        tape.bytes.assign(kLoadHeader, ' ');
        tape.bytes[0] = 0xFF;
        tape.bytes[16] = static_cast<std::uint8_t>(save.layout.image_start & 0xFF);
        tape.bytes[17] = static_cast<std::uint8_t>(save.layout.image_start >> 8);
    }
    tape.bytes.insert(tape.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(body), file.end());
    // Unsigned arithmetic wraps: first_offset + k is the file offset of
    // byte k for every k past the made-up header.
    tape.first_offset = body - kLoadHeader;
    tape.own_length = static_cast<std::size_t>(kLoadHeader + std::max(tape_start(save), body) - body);
    return tape;
}

// The real MTX loads the save with its own LOAD "" and runs it as BASIC
// does (rom_run.h).
MtxRun run_save_with_roms(const MtxRoms& roms, const SaveOnTape& save, const ProgramArea& area) {
    const RomTape tape = rom_tape_of(save);
    RomRunSettings settings;
    settings.stop_when_tape_used_up = !options.disassemble_code;
    return run_save_with_roms(roms, saved_model(area), tape.bytes, tape.first_offset, tape.own_length, settings);
}

// Runs the save's machine code on the emulated MTX in the order BASIC
// enters it (run_order.h), with the tape after its calculator stack, and
// takes what the runs spent off budget_left. With the ROMs, the real MTX
// runs instead.
MtxRun run_save_on_tape(const SaveOnTape& save, const ProgramArea& area, std::uint32_t& budget_left,
                        const std::optional<MtxRoms>& roms) {
    if (roms) return run_save_with_roms(*roms, save, area);
    const std::uint64_t start = tape_start(save);
    const Bytes tape = start < save.file.size() ? save.file.subspan(static_cast<std::size_t>(start)) : Bytes();
    const std::vector<HeldBytes> pieces = save_in_memory(save);
    std::vector<RunEntry> entries;
    for (const BasicEntry& entry : basic_run_order(pieces[1].bytes, area.origin, area.basic_start)) {
        entries.push_back({entry.address, entry.line});
    }
    LoaderSettings settings;
    settings.budget_total = budget_left;
    // Without -D the runs are there to find the tape's blocks, and end with
    // the tape; with it they go on to find the code that runs, for a while.
    settings.stop_when_tape_used_up = !options.disassemble_code;
    settings.budget_after_tape = kBudgetAfterTape;
    MtxRun run = run_save(pieces, saved_model(area), save.layout.systop, tape, start, entries, settings);
    for (const CodeRun& each : run.runs) budget_left -= std::min(budget_left, each.instructions);
    return run;
}

}  // namespace

StageEnd walk_whole_tape(Bytes whole, std::uint64_t file_size, std::uint16_t& systop,
                         const ReadFirstHeader& read_header, const std::optional<MtxRoms>& roms,
                         const SaveVisitor& visit) {
    // The runs of all the file's saves share one budget, and its listing one
    // allowance of moved and made code.
    std::uint32_t budget_left = kTapeBudgetTotal;
    std::uint32_t moved_left = kMovedBytesPerFile;
    std::uint64_t offset = 0;
    StageEnd end = StageEnd::Listed;
    for (unsigned number = 1;; ++number) {
        InputFile save = input_from_memory(whole.subspan(static_cast<std::size_t>(offset)));
        save.size = file_size - offset;
        std::uint16_t image_start = 0;
        if (number == 1) {
            read_header(save, image_start);
        } else {
            // A later save's header has two bytes more than a .mtx file
            // keeps of the first, unless it was written as a first one.
            const bool longer = later_save_header_length(whole.subspan(static_cast<std::size_t>(offset)), systop) ==
                                kLaterSaveHeaderLength;
            read_mtx_header(save, image_start, systop);
            if (longer) read_header_word(save);
        }
        SaveVisit visited;
        visited.number = number;
        SaveOnTape tape;
        tape.file = whole;
        tape.file_size = file_size;
        tape.save_offset = offset;
        tape.header_length = save.position;
        ImageWalk image(save);
        image.address = image_start;
        image.systop = systop;
        end = worst_of(end, list_save_regions(image));
        if (save.ended_in_region) {
            list_final_dump(image);
            if (visit) visit(visited);
            return end;
        }
        tape.layout = save_layout(image_start, systop, image.pointers);
        tape.listed_to = offset + save.position;
        visited.save = &tape;
        if (!list_calculator_stack(tape)) {
            if (visit) visit(visited);
            return end;
        }
        const MtxRun run = run_save_on_tape(tape, image.area, budget_left, roms);
        if (number == 1) say_which_machine(roms);
        visited.run = &run;
        const std::optional<std::uint64_t> next = list_tape(tape, run, moved_left);
        if (visit) visit(visited);
        if (!next) return end;
        offset = *next;
        out_format("\nSave %u at file offset %llu:\n", number + 1, static_cast<unsigned long long>(offset));
    }
}

}  // namespace brivel

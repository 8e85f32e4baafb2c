#include "driver/run_sequence.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "code/code_file.h"
#include "code/moved_code.h"
#include "mtx/budgets.h"
#include "mtx/code_run.h"
#include "mtx/loader_run.h"
#include "mtx/rom_run.h"
#include "basic/basic_lister.h"
#include "basic/run_order.h"
#include "basic/noddy_lister.h"
#include "common/hex_dump.h"
#include "common/output.h"
#include "driver/command_line.h"
#include "driver/rom_choice.h"
#include "driver/take_apart.h"
#include "image/file_headers.h"
#include "image/final_dump.h"
#include "image/image_walk.h"
#include "image/program_area.h"
#include "image/save_layout.h"
#include "image/sysvars.h"
#include "tape/tape_listing.h"
#include "variables/variable_lister.h"

namespace brivel {

namespace {

// Listed, or GaveUp when either gave up.
StageEnd worst_of(StageEnd a, StageEnd b) { return a == StageEnd::GaveUp ? a : b; }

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

StageEnd list_memory_image(InputFile& file, std::uint16_t image_start, std::uint16_t systop) {
    ImageWalk image(file);
    image.address = image_start;
    image.systop = systop;
    const StageEnd regions = list_save_regions(image);
    list_final_dump(image);
    return regions;
}

// The most of a file that -T holds in memory: more than fifty times the
// longest MTX tape. What lies past it is counted, not listed.
constexpr std::size_t kTapeKept = 16u << 20;

// The save's LSTPG (0 on an MTX500), or 1 when its system variables do not
// hold it.
std::uint8_t saved_lstpg(const HeldBytes& sysvars) {
    constexpr std::uint16_t kLstpg = 0xFA7A;
    const std::size_t at = static_cast<std::uint16_t>(kLstpg - sysvars.address);
    return kLstpg >= sysvars.address && at < sysvars.bytes.size() ? sysvars.bytes[at] : 1;
}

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
    const std::vector<HeldBytes> pieces = save_in_memory(save);
    const bool mtx500 = saved_lstpg(pieces[0]) == 0 && area.origin == 0x8000;
    const RomTape tape = rom_tape_of(save);
    RomRunSettings settings;
    settings.stop_when_tape_used_up = !options.disassemble_code;
    return run_save_with_roms(roms, mtx500 ? MtxModel::Mtx500 : MtxModel::Mtx512, tape.bytes, tape.first_offset,
                              tape.own_length, settings);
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
    // A save from an MTX500 has its program at 0x8000 (LSTPG 0).
    const MtxModel model = area.origin == 0x8000 ? MtxModel::Mtx500 : MtxModel::Mtx512;
    MtxRun run = run_save(pieces, model, save.layout.systop, tape, start, entries, settings);
    for (const CodeRun& each : run.runs) budget_left -= std::min(budget_left, each.instructions);
    return run;
}

// -T: the file is held whole, for the emulated MTX to load its blocks from.
// Each save is listed as without -T, then its tape: the blocks its loaders
// read and what follows them, which may be a later save, listed the same
// way in turn. read_header reads the first save's header, which for an .sdx
// file sets systop.
template <typename ReadHeader>
StageEnd list_whole_tape(InputFile& file, std::uint16_t& systop, ReadHeader&& read_header) {
    out_flush();  // what is listed so far is seen while a stream is read
    const std::optional<MtxRoms> roms = find_roms_for_run();
    std::vector<std::uint8_t> whole;
    const std::uint64_t file_size = read_to_end(file, whole, kTapeKept);

    // The runs of all the file's saves share one budget, and its listing one
    // allowance of moved and made code.
    std::uint32_t budget_left = kTapeBudgetTotal;
    std::uint32_t moved_left = kMovedBytesPerFile;
    std::uint64_t offset = 0;
    StageEnd end = StageEnd::Listed;
    for (unsigned number = 1;; ++number) {
        InputFile save = input_from_memory(Bytes(whole).subspan(static_cast<std::size_t>(offset)));
        save.size = file_size - offset;
        std::uint16_t image_start = 0;
        std::uint64_t header_length = 0;
        if (number == 1) {
            read_header(save, image_start);
        } else {
            // A later save's header has two bytes more than a .mtx file
            // keeps of the first, unless it was written as a first one.
            const bool longer = later_save_header_length(Bytes(whole).subspan(static_cast<std::size_t>(offset)),
                                                         systop) == kLaterSaveHeaderLength;
            read_mtx_header(save, image_start, systop);
            if (longer) read_header_word(save);
        }
        header_length = save.position;
        ImageWalk image(save);
        image.address = image_start;
        image.systop = systop;
        end = worst_of(end, list_save_regions(image));
        if (save.ended_in_region) {
            list_final_dump(image);
            return end;
        }
        SaveOnTape tape;
        tape.file = whole;
        tape.file_size = file_size;
        tape.save_offset = offset;
        tape.header_length = header_length;
        tape.layout = save_layout(image_start, systop, image.pointers);
        tape.listed_to = offset + save.position;
        if (!list_calculator_stack(tape)) return end;
        const MtxRun run = run_save_on_tape(tape, image.area, budget_left, roms);
        if (number == 1) say_which_machine(roms);
        const std::optional<std::uint64_t> next = list_tape(tape, run, moved_left);
        if (!next) return end;
        offset = *next;
        out_format("\nSave %u at file offset %llu:\n", number + 1, static_cast<unsigned long long>(offset));
    }
}

// Closes the input however the run ends, a failed write or a failed
// allocation included.
class OpenInput {
public:
    OpenInput() = default;
    ~OpenInput() { close_input(file); }
    OpenInput(const OpenInput&) = delete;
    OpenInput& operator=(const OpenInput&) = delete;
    InputFile file;
};

int list_command_line(int argc, const char* const* argv) {
    if (!reserve_output()) return finish_out_of_memory();
    // Names, texts and comments of a file can hold escape sequences; on a
    // terminal they are shown harmless, into a file or a pipe byte for byte.
    set_terminal_safe(output_is_terminal());

    // The command line's text is echoed as the user typed it, or as a file
    // name from an archive spells it, so it is treated like the file's bytes.
    CommandLine line = scan_command_line(argc, argv);
    if (line.show_version) {
        print_version();
        return finish_output(0);
    }
    if (line.show_usage) {
        if (line.unknown_option != 0) {
            out_text("Unknown option - '");
            out_file_byte(static_cast<std::uint8_t>(line.unknown_option));
            out_text("'\n");
        }
        print_usage();
        return finish_output(0);
    }
    options = line.options;
    if (options.take_apart) return take_apart_command(line);

    OpenInput input;
    if (!open_input(line.file_name, input.file)) {
        out_text("brivel: Could not open file - '");
        out_file_text(line.file_name);
        out_text("'.\n");
        return finish_output(-1);
    }
    out_text("brivel v");
    out_text(kVersion);
    out_text(". Options: ");
    out_file_text(line.option_argument);
    out_text(". File ");
    out_file_text(line.file_name);
    out_text(".\n\n");

    try {
        // A stage that gives up has said why in the listing, and the stages
        // after it have run all the same: the run ends as any other.
        list_file(input.file, line.file_type, line.systop, {line.file_name, line.kind_given});
    } catch (const ReadFailed& failed) {
        // What would follow is not the file's bytes: the run ends here.
        return finish_read_error(line.file_name, failed.error);
    }
    return finish_output(0);
}

}  // namespace

StageEnd list_file(InputFile& file, FileType type, std::uint16_t systop, const FileNaming& naming) {
    std::uint16_t image_start = 0;
    switch (type) {
        case FileType::Fdx:
            return StageEnd::Listed;
        case FileType::Run: {
            std::uint16_t code_base = 0;
            std::uint16_t code_length = 0;
            read_run_header(file, code_base, code_length);
            if (options.disassemble_code) {
                std::vector<std::uint8_t> code;
                const std::uint64_t before = file.position;
                read_region(file, code_length, code, "memory");
                // The bytes that the file no longer has are not code: only
                // those read are listed.
                code.resize(static_cast<std::size_t>(file.position - before));
                const std::optional<MtxRoms> roms = find_roms_for_run();
                const MtxRun run =
                    roms ? run_code_file_with_roms(*roms, code, code_base) : run_code_file(code, code_base);
                say_which_machine(roms);
                list_code_file(code, code_base, code_length, run);
            } else {
                dump_remaining(file, code_base, 0, code_length);
            }
            return StageEnd::Listed;
        }
        case FileType::Mtx: {
            auto read_header = [&](InputFile& in, std::uint16_t& start) {
                read_mtx_header(in, start, systop);
                const bool kind_hint = hint_at_file_kind(naming);
                const bool systop_hint = hint_at_systop(in, naming, start, systop);
                if (kind_hint || systop_hint) out_text("\n");
            };
            if (options.whole_tape) return list_whole_tape(file, systop, read_header);
            read_header(file, image_start);
            break;
        }
        case FileType::Sdx: {
            // The header gives SYSTOP, for the first save and the later ones.
            auto read_header = [&](InputFile& in, std::uint16_t& start) { read_sdx_header(in, start, systop); };
            if (options.whole_tape) return list_whole_tape(file, systop, read_header);
            read_header(file, image_start);
            break;
        }
    }
    return list_memory_image(file, image_start, systop);
}

int run_program(int argc, const char* const* argv) {
    // Both ends are taken here, whatever stage the run is in: after a failed
    // write nothing more can reach the reader, and memory that cannot be had
    // is no reason to crash.
    try {
        return list_command_line(argc, argv);
    } catch (const OutputFailed&) {
        return finish_output(1);
    } catch (const std::bad_alloc&) {
        return finish_out_of_memory();
    }
}

}  // namespace brivel

#include "driver/run_sequence.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "code/code_file.h"
#include "mtx/code_run.h"
#include "mtx/rom_run.h"
#include "basic/basic_lister.h"
#include "basic/noddy_lister.h"
#include "common/hex_dump.h"
#include "common/output.h"
#include "driver/command_line.h"
#include "driver/rom_choice.h"
#include "driver/save_listing.h"
#include "driver/take_apart.h"
#include "image/file_headers.h"
#include "image/final_dump.h"
#include "image/image_walk.h"
#include "image/program_area.h"
#include "image/sysvars.h"
#include "variables/variable_lister.h"

namespace brivel {

namespace {

StageEnd list_memory_image(InputFile& file, std::uint16_t image_start, std::uint16_t systop) {
    ImageWalk image(file);
    image.address = image_start;
    image.systop = systop;
    const StageEnd regions = list_save_regions(image);
    list_final_dump(image);
    return regions;
}

// -T: the file is held whole, for the emulated MTX to load its blocks from,
// and its saves listed one after another (save_listing.h).
StageEnd list_whole_tape(InputFile& file, std::uint16_t& systop, const ReadFirstHeader& read_header) {
    out_flush();  // what is listed so far is seen while a stream is read
    const std::optional<MtxRoms> roms = find_roms_for_run();
    std::vector<std::uint8_t> whole;
    const std::uint64_t file_size = read_to_end(file, whole, kTapeKept);
    return walk_whole_tape(whole, file_size, systop, read_header, roms, {});
}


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
    if (!open_input(line.file_name, input.file)) return finish_open_error(line.file_name);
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

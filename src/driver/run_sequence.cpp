#include "driver/run_sequence.h"

#include <new>

#include "assem/code_file.h"
#include "basic/basic_lister.h"
#include "basic/noddy_lister.h"
#include "common/hex_dump.h"
#include "common/output.h"
#include "driver/command_line.h"
#include "image/file_headers.h"
#include "image/program_area.h"
#include "image/sysvars.h"
#include "variables/variable_lister.h"

namespace brivel {

namespace {

// An .mtx or .sdx image after its header: every region begins in the file
// where the one before it stopped, so each stage runs once, in this order.
// A stage that meets a malformed record says so and the next one runs all
// the same; once the file has ended inside a region, the stages after it
// print their headings only.
void list_memory_image(InputFile& file, std::uint16_t image_start, std::uint16_t systop) {
    SysvarPointers pointers;
    list_sysvars(file, image_start, systop, pointers);

    const ProgramArea area = locate_program(pointers, options.basic_len_arrtop);
    std::uint16_t cursor = 0;
    std::uint16_t nbtop = pointers.nbtop;
    if (area.hidden || options.basic_len_arrtop) {
        // The lines fill the program area up to the arrays; no Noddy page
        // is left, and the arrays begin where the lines ended.
        if (area.hidden) {
            list_hidden_basic(file, cursor, area.origin, pointers.arrtop, pointers.bastop);
        } else {
            list_program_area(file, cursor, area.basic_start, area.origin, pointers.arrtop);
        }
        nbtop = cursor;
    } else {
        list_basic(file, cursor, area.basic_start, pointers.bastop);
    }
    list_noddy(file, cursor, nbtop);
    list_variables(file, cursor, pointers.varnam, pointers.valbot, pointers.calcbot, pointers.arrtop, nbtop,
                   area.origin);

    cursor = 0;
    dump_rest_of_file(file, cursor);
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
        list_file(input.file, line.file_type, line.systop, {line.file_name, line.kind_given});
    } catch (const ReadFailed& failed) {
        // What would follow is not the file's bytes: the run ends here.
        return finish_read_error(line.file_name, failed.error);
    }
    return finish_output(0);
}

}  // namespace

void list_file(InputFile& file, FileType type, std::uint16_t systop, const FileNaming& naming) {
    std::uint16_t image_start = 0;
    switch (type) {
        case FileType::Fdx:
            return;
        case FileType::Run: {
            std::uint16_t cursor = 0;
            std::uint16_t code_length = 0;
            read_run_header(file, cursor, code_length);
            if (options.disassemble_code) {
                list_code_file(file, cursor, code_length);
            } else {
                dump_remaining(file, cursor, 0, code_length);
            }
            return;
        }
        case FileType::Mtx: {
            read_mtx_header(file, image_start, systop);
            const bool kind_hint = hint_at_file_kind(naming);
            const bool systop_hint = hint_at_systop(file, naming, image_start, systop);
            if (kind_hint || systop_hint) out_text("\n");
            break;
        }
        case FileType::Sdx:
            read_sdx_header(file, image_start, systop);
            break;
    }
    list_memory_image(file, image_start, systop);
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

#include "driver/run_sequence.h"

#include "basic/basic_lister.h"
#include "basic/noddy_lister.h"
#include "driver/command_line.h"
#include "driver/hex_dump.h"
#include "driver/output.h"
#include "image/file_headers.h"
#include "image/sysvars.h"
#include "variables/variable_lister.h"

namespace brivel {

namespace {

// An .mtx or .sdx image after its header: every region begins in the file
// where the one before it stopped, so each stage runs once, in this order.
// A stage that gives up has printed why; the next one runs all the same.
void list_memory_image(InputFile& file, std::uint16_t image_start, std::uint16_t systop) {
    SysvarPointers pointers;  // all zero if the block cannot be read
    list_sysvars(file, image_start, systop, pointers);

    std::uint16_t cursor = 0;
    list_basic(file, cursor, pointers.basbot, options.basic_len_arrtop ? pointers.arrtop : pointers.bastop);
    list_noddy(file, cursor, pointers.nbtop);
    list_variables(file, cursor, pointers.varnam, pointers.valbot, pointers.calcbot, pointers.arrtop,
                   pointers.nbtop);

    cursor = 0;
    dump_remaining(file, cursor, static_cast<std::uint16_t>(file.position),
                   static_cast<std::uint16_t>(file.size));
}

}  // namespace

void list_file(InputFile& file, FileType type, std::uint16_t systop) {
    std::uint16_t image_start = 0;
    switch (type) {
        case FileType::Fdx:
            return;
        case FileType::Run: {
            std::uint16_t cursor = 0;
            std::uint16_t code_length = 0;
            read_run_header(file, cursor, code_length);
            dump_remaining(file, cursor, 0, code_length);
            return;
        }
        case FileType::Mtx:
            read_mtx_header(file, image_start, systop);
            break;
        case FileType::Sdx:
            read_sdx_header(file, image_start, systop);
            break;
    }
    list_memory_image(file, image_start, systop);
}

int run_program(int argc, const char* const* argv) {
    CommandLine line = scan_command_line(argc, argv);
    if (line.show_usage) {
        if (line.unknown_option != 0) out_format("Unknown option - '%c'\n", line.unknown_option);
        print_usage();
        out_flush();
        return 0;
    }
    options = line.options;

    InputFile file;
    if (!open_input(line.file_name, file)) {
        out_format("brivel: Could not open file - '%s'.\n", line.file_name.c_str());
        out_flush();
        return -1;
    }
    out_text("brivel v0.4. Options: ");
    out_text(line.option_argument);
    out_format(". File %s.\n\n", line.file_name.c_str());

    list_file(file, line.file_type, line.systop);
    close_input(file);
    out_flush();
    return 0;
}

}  // namespace brivel

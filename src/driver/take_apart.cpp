#include "driver/take_apart.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "code/code_file.h"
#include "common/input_file.h"
#include "common/output.h"
#include "mtx/code_run.h"
#include "parts/part_folder.h"
#include "parts/save_parts.h"

namespace brivel {

namespace {

// The parts of the file's bytes as its kind has them. A code file's code is
// run on the emulated MTX and told from data as -D tells it.
FileParts find_parts(const std::string& name, Bytes whole, FileType type, std::uint16_t systop) {
    switch (type) {
        case FileType::Mtx:
        case FileType::Sdx:
            return take_apart_save(name, whole, type, systop);
        case FileType::Run: {
            std::uint16_t base = 0;
            std::uint16_t length = 0;
            code_file_header(whole, base, length);
            const Bytes after_header = whole.subspan(std::min<std::size_t>(whole.size(), kCodeFileHeaderLength));
            const Bytes code = after_header.first(std::min<std::size_t>(after_header.size(), length));
            CodeLabels labels;
            trace_code_file(run_code_file(code, base), code, base, labels);
            return take_apart_code_file(name, whole, labels);
        }
        case FileType::Fdx:
            break;
    }
    // An .fdx file is not read: it is one rest part.
    FileParts parts;
    parts.name = name;
    parts.size = whole.size();
    Part rest;
    rest.length = whole.size();
    append_part(parts, rest);
    return parts;
}

class OpenInput {
public:
    OpenInput() = default;
    ~OpenInput() { close_input(file); }
    OpenInput(const OpenInput&) = delete;
    OpenInput& operator=(const OpenInput&) = delete;
    InputFile file;
};

}  // namespace

std::string part_folder_name(const std::string& file_name) {
    std::string name = file_name;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    return name + ".parts";
}

int take_apart_command(const CommandLine& line) {
    // What is written is the file's own: the debug letters add nothing to it.
    for (bool Options::*debug : {&Options::show_sysvars, &Options::basic_debug, &Options::symbol_debug,
                                 &Options::noddy_debug, &Options::array_debug, &Options::variables_debug}) {
        options.*debug = false;
    }
    OpenInput input;
    if (!open_input(line.file_name, input.file)) {
        out_text("brivel: Could not open file - '");
        out_file_text(line.file_name);
        out_text("'.\n");
        return finish_output(-1);
    }
    std::vector<std::uint8_t> whole;
    std::uint64_t size = 0;
    try {
        size = read_to_end(input.file, whole, kTakenApart);
    } catch (const ReadFailed& failed) {
        return finish_read_error(line.file_name, failed.error);
    }
    const std::string folder = part_folder_name(line.file_name);
    if (size > whole.size()) {
        return finish_take_apart_error(line.file_name + " is larger than 16 MiB: -X takes apart no file that large.");
    }
    const std::string name = folder.substr(0, folder.size() - std::strlen(".parts"));
    const FileParts parts = find_parts(name, whole, line.file_type, line.systop);

    int error = 0;
    switch (make_part_folder(folder, error)) {
        case FolderMade::Made:
            break;
        case FolderMade::Exists:
            return finish_take_apart_error(folder + " is there already: nothing is written.");
        case FolderMade::Failed:
            return finish_take_apart_error("Could not make " + folder + ": " + std::strerror(error) + ".");
    }
    std::string failed;
    if (!write_parts(parts, whole, folder, error, failed)) {
        return finish_take_apart_error("Could not write " + folder + "/" + failed + ": " + std::strerror(error) +
                                       ".");
    }
    return finish_output(0);
}

}  // namespace brivel

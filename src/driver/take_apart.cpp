#include "driver/take_apart.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "code/code_file.h"
#include "code/moved_code.h"
#include "code/ran_starts.h"
#include "driver/rom_choice.h"
#include "driver/save_listing.h"
#include "image/file_headers.h"
#include "common/input_file.h"
#include "common/output.h"
#include "mtx/code_run.h"
#include "parts/part_folder.h"
#include "parts/save_parts.h"

namespace brivel {

namespace {

// The code that the run moved or made, as -D lists it, one stretch each;
// held is where the file's bytes stand in memory (spans of whole).
void add_moved_code(FileParts& parts, Bytes whole, const MtxRun& run, std::span<const HeldBytes> held,
                    std::uint32_t& moved_left) {
    for (const MovedSection& section : find_moved_code(run, held, moved_left).sections) {
        RanStretch stretch;
        stretch.moved = section.source.has_value();
        stretch.address = section.labels.base;
        stretch.bytes.assign(section.bytes.begin(), section.bytes.end());
        stretch.code = section.labels;
        // Where the file holds a copy's bytes: the first piece in memory
        // that holds them at the source's address.
        for (const HeldBytes& piece : held) {
            if (!section.source) break;
            const auto at = static_cast<std::uint16_t>(*section.source - piece.address);
            if (at >= piece.bytes.size() || piece.bytes.size() - at < section.bytes.size()) continue;
            if (!std::equal(section.bytes.begin(), section.bytes.end(), piece.bytes.begin() + at)) continue;
            stretch.source_offset = static_cast<std::uint64_t>(piece.bytes.data() - whole.data()) + at;
            break;
        }
        parts.stretches.push_back(std::move(stretch));
    }
}

// With -T: what the whole tape's listing finds after each save's own
// blocks (save_listing.h), placed over the rest of the file: the blocks its
// machine code read, with their code told from data as -TD tells it, record
// padding and slack, and each later save as one part.
void place_tape_parts(FileParts& parts, Bytes whole, FileType type, std::uint16_t systop) {
    // The listing is walked for what it finds; its text is not kept.
    const OutputCapture walked(OutputCapture::Keep::Nothing);
    const OptionSet as_code(&Options::disassemble_code, true);
    auto read_header = [type, &systop](InputFile& in, std::uint16_t& start) {
        if (type == FileType::Sdx) {
            read_sdx_header(in, start, systop);
        } else {
            read_mtx_header(in, start, systop);
        }
    };
    std::uint32_t moved_left = kMovedBytesPerFile;
    const std::optional<MtxRoms> roms = find_roms_for_run();
    walk_whole_tape(whole, whole.size(), systop, read_header, roms, [&](const SaveVisit& visit) {
        if (visit.save == nullptr) return;  // the file ends inside the save: the rest is rest
        const SaveOnTape& save = *visit.save;
        const std::uint64_t save_end = visit.run != nullptr ? tape_start(save) : whole.size();
        if (visit.number > 1) {
            place_part(parts, {PartKind::Save, save.save_offset, save_end - save.save_offset, save.layout.image_start,
                               std::nullopt, {}, false});
        }
        if (visit.run == nullptr) return;
        const MtxRun& run = *visit.run;
        const StartsBySource starts(run);
        ByteSource block = 0;
        for (const TapeCall& call : run.tape_calls) {
            Part part{PartKind::Block, call.file_offset, call.taken, call.address,
                      LoadedBy{call.caller, call.line}, {}, false};
            trace_ran_code(starts, part_bytes(whole, part), call.address, ++block, part.code);
            part.has_code = std::any_of(part.code.marks.begin(), part.code.marks.end(),
                                        [](std::uint8_t m) { return (m & CodeLabels::kStart) != 0; });
            place_part(parts, part);
        }
        add_moved_code(parts, whole, run, held_on_tape(save, run), moved_left);
        const TapeRest rest = take_apart_tape_rest(save, run);
        for (const TapeRest::Padding& padding : rest.padding) {
            place_part(parts, {PartKind::Padding, padding.offset, padding.length, std::nullopt, std::nullopt, {}, false});
        }
        if (rest.slack) {
            place_part(parts, {PartKind::Slack, *rest.slack, whole.size() - *rest.slack, std::nullopt, std::nullopt, {},
                               false});
        }
    });
}

// The parts of the file's bytes as its kind has them. A code file's code is
// run on the emulated MTX and told from data as -D tells it.
FileParts find_parts(const std::string& name, Bytes whole, FileType type, std::uint16_t systop) {
    switch (type) {
        case FileType::Mtx:
        case FileType::Sdx: {
            FileParts parts = take_apart_save(name, whole, type, systop);
            if (options.whole_tape) place_tape_parts(parts, whole, type, systop);
            return parts;
        }
        case FileType::Run: {
            std::uint16_t base = 0;
            std::uint16_t length = 0;
            code_file_header(whole, base, length);
            const Bytes after_header = whole.subspan(std::min<std::size_t>(whole.size(), kCodeFileHeaderLength));
            const Bytes code = after_header.first(std::min<std::size_t>(after_header.size(), length));
            const MtxRun run = run_code_file(code, base);
            CodeLabels labels;
            trace_code_file(run, code, base, labels);
            FileParts parts = take_apart_code_file(name, whole, labels);
            const HeldBytes held[] = {{base, code}};
            std::uint32_t moved_left = kMovedBytesPerFile;
            add_moved_code(parts, whole, run, held, moved_left);
            return parts;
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
    if (!open_input(line.file_name, input.file)) return finish_open_error(line.file_name);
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

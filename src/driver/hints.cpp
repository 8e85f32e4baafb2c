#include "driver/hints.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/bytes.h"
#include "common/output.h"
#include "image/program_area.h"
#include "image/sysvars.h"

namespace brivel {

namespace {

struct KindEnding {
    const char* ending;
    char letter;
};

constexpr std::array<KindEnding, 3> kKindEndings{{{".run", 'r'}, {".sdx", 'x'}, {".fdx", 'f'}}};

bool ends_in(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// Whether the lines of a save whose system-variable block is the first
// block_size bytes of image walk from their start to exactly BASTOP: every
// length word at least 4 and held by image, the last line ending at BASTOP.
bool lines_reach_bastop(Bytes image, std::uint16_t image_start, std::uint16_t block_size) {
    if (image.size() < block_size) return false;
    std::uint16_t saved_systop = 0;
    const SysvarPointers pointers = sysvar_pointers(image.first(block_size), image_start, saved_systop);
    const ProgramArea area = locate_program(pointers, false);
    if (area.hidden || pointers.bastop <= area.basic_start) return false;
    std::uint32_t cursor = area.basic_start;
    std::size_t at = block_size;
    while (cursor < pointers.bastop) {
        if (at + 2 > image.size()) return false;
        const std::uint16_t length = word_at(image, at);
        if (length < 4) return false;
        cursor += length;
        at += length;
    }
    return cursor == pointers.bastop && at <= image.size();
}

}  // namespace

bool hint_at_file_kind(const FileNaming& naming) {
    if (naming.kind_given || naming.name.empty()) return false;
    for (const KindEnding& kind : kKindEndings) {
        if (!ends_in(naming.name, kind.ending)) continue;
        out_text("The file's name ends in ");
        out_file_text(naming.name.substr(naming.name.size() - 4));
        out_text(": -");
        out_char(kind.letter);
        out_text(" lists it as that kind.\n");
        return true;
    }
    return false;
}

bool hint_at_systop(InputFile& file, const FileNaming& naming, std::uint16_t image_start, std::uint16_t systop) {
    if (naming.name.empty()) return false;
    const auto in_use = static_cast<std::uint16_t>(systop - image_start);
    // The SYSTOP variable, when the block in use holds it and the file has it.
    const auto field = static_cast<std::uint16_t>(kSysvar.systop - image_start);
    if (std::uint32_t{field} + 2 > in_use) return false;
    const Bytes block = peek_bytes(file, in_use);
    if (block.size() < std::size_t{field} + 2) return false;
    std::uint16_t saved_systop = 0;
    const SysvarPointers pointers = sysvar_pointers(block, image_start, saved_systop);
    if (saved_systop == systop) return false;
    const auto saved = static_cast<std::uint16_t>(saved_systop - image_start);

    // Enough of the file for the lines after either block: the longer block
    // and the program that it gives.
    std::uint16_t ignored = 0;
    const SysvarPointers saved_pointers =
        sysvar_pointers(peek_bytes(file, saved), image_start, ignored);
    std::size_t program = 0;
    for (const SysvarPointers& p : {pointers, saved_pointers}) {
        const ProgramArea area = locate_program(p, false);
        if (p.bastop > area.basic_start) program = std::max<std::size_t>(program, p.bastop - area.basic_start);
    }
    const Bytes image = peek_bytes(file, std::size_t{std::max(in_use, saved)} + program);
    if (!lines_reach_bastop(image, image_start, saved) || lines_reach_bastop(image, image_start, in_use)) {
        return false;
    }
    out_format("The system variables say SYSTOP is 0x%04X: brivel -s %x ", saved_systop, saved_systop);
    out_file_text(naming.name);
    out_text(" lists them that way.\n");
    return true;
}

}  // namespace brivel

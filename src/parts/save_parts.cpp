#include "parts/save_parts.h"

#include <algorithm>

#include "basic/basic_lister.h"
#include "basic/noddy_lister.h"
#include "common/input_file.h"
#include "common/output.h"
#include "image/file_headers.h"
#include "image/image_walk.h"
#include "image/program_area.h"
#include "image/sysvars.h"
#include "variables/variable_lister.h"

namespace brivel {

namespace {

// A section's listing without its heading line and the empty line that
// may follow it, ending with a line end.
std::string without_heading(std::string text) {
    const std::size_t heading_end = text.find('\n');
    text.erase(0, heading_end == std::string::npos ? text.size() : heading_end + 1);
    if (text.starts_with('\n')) text.erase(0, 1);
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
    return text;
}

Part part_of(PartKind kind, std::uint64_t from, std::uint64_t to, std::optional<std::uint16_t> address) {
    Part part;
    part.kind = kind;
    part.offset = from;
    part.length = to > from ? to - from : 0;
    part.address = address;
    return part;
}

void append_rest(FileParts& parts, std::uint64_t from) {
    append_part(parts, part_of(PartKind::Rest, from, parts.size, std::nullopt));
}

}  // namespace

FileParts take_apart_save(const std::string& name, Bytes whole, FileType type, std::uint16_t systop) {
    FileParts parts;
    parts.name = name;
    parts.size = whole.size();
    InputFile file = input_from_memory(whole);
    file.size = whole.size();
    // The listing is read only for where its regions end and for its texts.
    OutputCapture capture;

    std::uint16_t image_start = 0;
    if (type == FileType::Sdx) {
        read_sdx_header(file, image_start, systop);
    } else {
        read_mtx_header(file, image_start, systop);
    }
    const std::uint64_t header_end = file.position;
    append_part(parts, part_of(PartKind::Header, 0, header_end, std::nullopt));

    ImageWalk image(file);
    image.address = image_start;
    image.systop = systop;
    list_sysvars(image);
    const std::uint64_t sysvars_end = file.position;
    append_part(parts, part_of(PartKind::SystemVariables, header_end, sysvars_end, image_start));

    image.area = locate_program(image.pointers, options.basic_len_arrtop);
    const std::uint16_t program_address = image.area.hidden ? image.area.origin : image.area.basic_start;
    capture.clear();
    {
        const OptionSet as_text(&Options::program_text, true);
        list_basic(image);
    }
    parts.texts.push_back({"program.bas", without_heading(capture.text())});
    capture.clear();
    list_noddy(image);
    parts.texts.push_back({"noddy.txt", without_heading(capture.text())});
    capture.clear();
    list_variables(image);
    parts.texts.push_back({"variables.txt", without_heading(capture.text())});

    const std::uint64_t variables_at = std::max(image.variables_at, sysvars_end);
    const std::uint64_t variables_end = file.position;
    append_part(parts, part_of(PartKind::ProgramArea, sysvars_end, variables_at, program_address));
    append_part(parts, part_of(PartKind::Variables, variables_at, variables_end, image.pointers.varnam));

    // The calculator stack follows the variables in the save (it holds the
    // SAVE's own name string) when CALCST stands above CALCBOT.
    std::uint64_t save_end = variables_end;
    const SysvarPointers& p = image.pointers;
    if (!file.ended_in_region && p.calcst > p.calcbot) {
        save_end = std::min<std::uint64_t>(variables_end + (p.calcst - p.calcbot), parts.size);
        append_part(parts, part_of(PartKind::CalculatorStack, variables_end, save_end, p.calcbot));
    }
    append_rest(parts, save_end);
    return parts;
}

void code_file_header(Bytes whole, std::uint16_t& code_base, std::uint16_t& code_length) {
    code_base = word_at(whole, 0);
    code_length = word_at(whole, 2);
}

FileParts take_apart_code_file(const std::string& name, Bytes whole, const CodeLabels& code) {
    FileParts parts;
    parts.name = name;
    parts.size = whole.size();
    std::uint16_t code_base = 0;
    std::uint16_t code_length = 0;
    code_file_header(whole, code_base, code_length);
    const std::uint64_t header_end = std::min<std::uint64_t>(kCodeFileHeaderLength, parts.size);
    append_part(parts, part_of(PartKind::Header, 0, header_end, std::nullopt));
    const std::uint64_t code_end = std::min<std::uint64_t>(header_end + code_length, parts.size);
    Part code_part = part_of(PartKind::Code, header_end, code_end, code_base);
    code_part.code = code;
    code_part.has_code = true;
    append_part(parts, code_part);
    append_rest(parts, code_end);
    return parts;
}

}  // namespace brivel

#include "parts/file_parts.h"

#include <algorithm>

namespace brivel {

std::string_view kind_name(PartKind kind) {
    switch (kind) {
        case PartKind::Header: return "header";
        case PartKind::SystemVariables: return "system variables";
        case PartKind::ProgramArea: return "program area";
        case PartKind::Variables: return "variables";
        case PartKind::CalculatorStack: return "calculator stack";
        case PartKind::Code: return "code";
        case PartKind::Block: return "block";
        case PartKind::Save: return "save";
        case PartKind::Padding: return "padding";
        case PartKind::Slack: return "slack";
        case PartKind::Rest: return "rest";
    }
    return "rest";
}

void append_part(FileParts& file, const Part& part) {
    if (part.length == 0) return;
    file.parts.push_back(part);
}

bool place_part(FileParts& file, const Part& part) {
    if (part.length == 0 || part.offset + part.length < part.offset) return false;
    const std::uint64_t end = part.offset + part.length;
    auto holder = std::find_if(file.parts.begin(), file.parts.end(), [&](const Part& p) {
        return p.kind == PartKind::Rest && p.offset <= part.offset && end <= p.offset + p.length;
    });
    if (holder == file.parts.end()) return false;
    const Part rest = *holder;
    std::vector<Part> pieces;
    if (part.offset > rest.offset) {
        Part before = rest;
        before.length = part.offset - rest.offset;
        pieces.push_back(before);
    }
    pieces.push_back(part);
    if (end < rest.offset + rest.length) {
        Part after = rest;
        after.offset = end;
        after.length = rest.offset + rest.length - end;
        // What follows a placed part was saved from where it leaves off.
        if (rest.address) after.address = static_cast<std::uint16_t>(*rest.address + (end - rest.offset));
        pieces.push_back(after);
    }
    const auto at = file.parts.erase(holder);
    file.parts.insert(at, pieces.begin(), pieces.end());
    return true;
}

bool covers_file(const FileParts& file) {
    std::uint64_t next = 0;
    for (const Part& part : file.parts) {
        if (part.offset != next || part.length == 0) return false;
        next += part.length;
    }
    return next == file.size;
}

Bytes part_bytes(Bytes whole, const Part& part) {
    if (part.offset >= whole.size()) return {};
    return whole.subspan(static_cast<std::size_t>(part.offset),
                         static_cast<std::size_t>(std::min<std::uint64_t>(part.length, whole.size() - part.offset)));
}

}  // namespace brivel

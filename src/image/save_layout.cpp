#include "image/save_layout.h"

#include "image/program_area.h"

namespace brivel {

SaveLayout save_layout(std::uint16_t image_start, std::uint16_t systop, const SysvarPointers& pointers) {
    SaveLayout layout;
    layout.image_start = image_start;
    layout.systop = systop;
    layout.origin = program_origin(pointers.lstpg);
    layout.arrtop = pointers.arrtop;
    layout.varnam = pointers.varnam;
    layout.calcbot = pointers.calcbot;
    layout.calcst = pointers.calcst;
    return layout;
}

namespace {

// A save whose header is header_length bytes long at the start of bytes.
bool save_follows_header(Bytes bytes, std::size_t header_length, std::uint16_t systop) {
    if (bytes.size() < header_length || bytes[0] != 0xFF) return false;
    const std::uint16_t image_start = word_at(bytes, 16);
    if (image_start > kSysvar.first || systop < kSysvar.end) return false;
    const Bytes rest = bytes.subspan(header_length);
    const std::uint16_t sysvars_length = static_cast<std::uint16_t>(systop - image_start);
    if (rest.size() < sysvars_length) return false;
    std::uint16_t saved_systop = 0;
    const SysvarPointers p = sysvar_pointers(rest.first(sysvars_length), image_start, saved_systop);
    const bool in_order = p.basbot <= p.bastop && p.bastop <= p.nbtop && p.varnam <= p.valbot &&
                          p.valbot <= p.calcbot && p.calcbot <= p.calcst;
    return in_order && save_layout(image_start, systop, p).length() <= rest.size();
}

}  // namespace

std::size_t later_save_header_length(Bytes bytes, std::uint16_t systop) {
    for (std::size_t header_length : {kLaterSaveHeaderLength, kFirstSaveHeaderLength}) {
        if (save_follows_header(bytes, header_length, systop)) return header_length;
    }
    return 0;
}

}  // namespace brivel

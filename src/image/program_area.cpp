#include "image/program_area.h"

namespace brivel {

ProgramArea locate_program(const SysvarPointers& pointers, bool basic_len_arrtop) {
    ProgramArea area;
    area.origin = program_origin(pointers.lstpg);
    area.basic_start = pointers.basbot;
    // On an MTX500 BASBOT still says 0x4000; the lines are 16 KiB higher.
    // A BASTOP below that sum belongs to a save that placed them at BASBOT.
    if (pointers.lstpg == 0 && pointers.basbot + 0x4000u <= pointers.bastop) {
        area.basic_start = static_cast<std::uint16_t>(pointers.basbot + 0x4000);
    }
    // The ROM never leaves BASBOT at 0: a save that has it so was cleared by
    // the program itself, whatever became of BASTOP.
    area.hidden = !basic_len_arrtop && pointers.basbot == 0 && (pointers.bastop != 0 || pointers.arrtop != 0);
    return area;
}

}  // namespace brivel

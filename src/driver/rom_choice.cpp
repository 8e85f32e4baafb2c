// The real MTX or the stand-in machine, by the ROMs the user has.
#include "driver/rom_choice.h"

#include <string>
#include <vector>

#include "common/output.h"

namespace brivel {

namespace {

std::span<const KnownRomImage> known_images;

}  // namespace

void use_known_rom_images(std::span<const KnownRomImage> known) { known_images = known; }

std::optional<MtxRoms> find_roms_for_run() {
    const std::vector<std::string> directories = rom_directories(RomEnvironment::of_process());
    const RomSearch search =
        find_mtx_roms(directories, known_images.empty() ? mtx512_rom_images() : known_images);
    note_rom_search(search);
    return search.roms;
}

void say_which_machine(const std::optional<MtxRoms>& roms) {
    if (roms) {
        out_text("Run with the MTX ROMs from ");
        out_file_text(roms->source);
        out_text(".\n\n");
    } else {
        out_text("Run without the MTX ROMs: calls into the ROM return at once.\n\n");
    }
}

}  // namespace brivel

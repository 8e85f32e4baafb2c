// Which MTX a -T, -TD or -rD run uses: the real one when the user has its
// ROMs (rom_images.h: BRIVEL_ROM_PATH, else $XDG_DATA_HOME/brivel/roms, then
// /usr/share/brivel/roms), the stand-in machine otherwise; and the one fixed
// line of the listing that says which ran.
#pragma once

#include <optional>
#include <span>

#include "mtx/rom_images.h"

namespace brivel {

// Searches for the ROMs where the process's environment says, by the
// images the table knows (by default the MTX's own; see
// use_known_rom_images), and prints the finder's notes on what it skipped.
std::optional<MtxRoms> find_roms_for_run();

// Makes find_roms_for_run know these images instead (the caller keeps them
// alive): the tests declare their own ROM this way. An empty span goes back
// to the MTX's own.
void use_known_rom_images(std::span<const KnownRomImage> known);

// The line before the first block (or a code file's listing):
//   "Run with the MTX ROMs from <source>.\n"
//   "Run without the MTX ROMs: calls into the ROM return at once.\n"
// then an empty line.
void say_which_machine(const std::optional<MtxRoms>& roms);

}  // namespace brivel

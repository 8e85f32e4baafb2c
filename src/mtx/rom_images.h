// Finding the user's MTX ROMs: the OS, BASIC and ASSEM images, 8 KiB each.
// brivel carries none of them; with them, it runs the real MTX.
//
// Where: the directories of BRIVEL_ROM_PATH (separated by ':'), or by
// default $XDG_DATA_HOME/brivel/roms (~/.local/share/brivel/roms when
// XDG_DATA_HOME is unset, empty or not absolute), then
// /usr/share/brivel/roms.
//
// What: an image is known by its CRC-32, whatever its file's name. In each
// directory in turn, its files of 8,192 bytes are looked at (in name
// order), then the images of that size inside each of its zip files (a name
// ending in .zip, in any case; MAME's mtx512.zip is one). The first of these
// sources (the loose files of a directory, or one zip) that holds all
// three images gives them; the search ends there.
//
// The known images are those of MAME's mtx512 set. The English OS, BASIC
// and ASSEM are used. The German OS and BASIC and the Danish and Finnish
// keyboard ROMs of the same set are known and passed over without a word:
// brivel runs the English machine, whose ROM entry points and start-up state
// it knows (an OS of another country would pair with its own BASIC). An
// image of 8,192 bytes that is none of them is named in a note and skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytes.h"

namespace brivel {

// zlib's CRC-32 (the one of zip files and MAME's ROM sets).
std::uint32_t crc32_of(Bytes bytes);

constexpr std::size_t kRomImageSize = 0x2000;

enum class RomRole { Os, Basic, Assem, PassedOver };

struct KnownRomImage {
    std::uint32_t crc;
    RomRole role;
    std::string_view name;
};

// The images of MAME's mtx512 set: the default table of find_mtx_roms.
std::span<const KnownRomImage> mtx512_rom_images();

struct MtxRoms {
    std::vector<std::uint8_t> os;     // 0x0000-0x1FFF
    std::vector<std::uint8_t> basic;  // ROM page 0 at 0x2000-0x3FFF
    std::vector<std::uint8_t> assem;  // ROM page 1 at 0x2000-0x3FFF
    std::string source;               // the directory or the zip they came from
};

// An image of the right size that no row of the table knows: a file, or
// "zip:entry".
struct UnknownRomImage {
    std::string where;
    std::uint32_t crc = 0;
};

struct RomSearch {
    std::optional<MtxRoms> roms;  // none found
    std::vector<UnknownRomImage> unknown;
    // When none were found: the sources that held some of the three but not
    // all, each with what it lacked ("ASSEM", "BASIC and ASSEM").
    std::vector<std::pair<std::string, std::string>> incomplete;
};

// The directories to search, from BRIVEL_ROM_PATH, XDG_DATA_HOME and HOME
// (each unset when nullopt), in order. An empty BRIVEL_ROM_PATH counts as
// unset; empty entries in it are passed over.
struct RomEnvironment {
    std::optional<std::string> rom_path;
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    static RomEnvironment of_process();
};
std::vector<std::string> rom_directories(const RomEnvironment& environment);

// Searches the directories in order. A directory or a file that cannot be
// read is passed over as if it were not there.
RomSearch find_mtx_roms(std::span<const std::string> directories,
                        std::span<const KnownRomImage> known = mtx512_rom_images());

// One line through the output layer for each unknown image and each
// incomplete source, for example
//   "Not an MTX ROM that brivel knows (CRC-32 1234ABCD), skipped: roms/x.bin.\n"
//   "The MTX ROMs in roms are not all there: ASSEM is missing.\n"
void note_rom_search(const RomSearch& search);

}  // namespace brivel

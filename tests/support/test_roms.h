// The ROMs a test runs with. No test depends on the machine it runs on: the
// program searches BRIVEL_ROM_PATH, which every test process points at an
// empty directory of its own from the start (no_user_roms_test.cpp), so the
// stand-in machine runs unless a test says otherwise. A test that wants the
// real machine runs brivel's own test ROM (tests/mtx/rom/), declared as
// "the MTX ROMs" by its CRCs.
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "driver/rom_choice.h"
#include "mtx/rom_images.h"

namespace brivel::test {

// The line of a -T, -TD or -rD listing from the stand-in machine.
inline constexpr char kWithoutRomsLine[] = "Run without the MTX ROMs: calls into the ROM return at once.\n\n";

// The folder of the test ROM's images, as the search names it.
inline std::string test_rom_directory() { return std::string(BRIVEL_SOURCE_DIR) + "/tests/mtx/rom"; }

// The test ROM, read as the program finds it.
MtxRoms test_roms();

// For the life of the object: BRIVEL_ROM_PATH names path, and the program
// knows the test ROM's images (or, with known_test_rom false, the MTX's
// own). Puts back what was there before.
class ScopedRomPath {
public:
    explicit ScopedRomPath(const std::string& path, bool known_test_rom = true);
    ~ScopedRomPath();
    ScopedRomPath(const ScopedRomPath&) = delete;
    ScopedRomPath& operator=(const ScopedRomPath&) = delete;

private:
    std::optional<std::string> before_;
    std::array<KnownRomImage, 3> known_{};
};

}  // namespace brivel::test

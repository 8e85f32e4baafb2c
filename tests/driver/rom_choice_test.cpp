// Which MTX a run uses, and the line that says so. This file also keeps
// every test of the program away from the ROMs of the machine it runs on
// (test_roms.h).
#include "driver/rom_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/output.h"
#include "support/run_capture.h"
#include "support/test_roms.h"

namespace brivel {
namespace {

// Before any test: BRIVEL_ROM_PATH names an empty directory, which lives as
// long as the process, so the default search ($XDG_DATA_HOME,
// /usr/share/brivel/roms) is never used by a test.
const bool kNoUserRoms = [] {
    static test::TempDir empty;
    setenv("BRIVEL_ROM_PATH", empty.path("").c_str(), 1);
    return true;
}();

TEST(RomChoice, TestsStartWithoutRoms) {
    ASSERT_TRUE(kNoUserRoms);
    OutputCapture capture;
    EXPECT_FALSE(find_roms_for_run());
    EXPECT_EQ(capture.text(), "");
}

TEST(RomChoice, TheTestRomIsTheMtxRomsOnlyWhenDeclaredSo) {
    {
        // The MTX's own table: the test ROM's images are unknown, and said so.
        test::ScopedRomPath path(test::test_rom_directory(), false);
        OutputCapture capture;
        EXPECT_FALSE(find_roms_for_run());
        const std::string notes = capture.text();
        for (const char* name : {"os.bin", "basic.bin", "assem.bin"}) {
            EXPECT_NE(notes.find(name), std::string::npos) << notes;
        }
    }
    test::ScopedRomPath path(test::test_rom_directory());
    OutputCapture capture;
    const std::optional<MtxRoms> roms = find_roms_for_run();
    ASSERT_TRUE(roms);
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(roms->source, test::test_rom_directory());
    EXPECT_EQ(roms->os.size(), kRomImageSize);
}

TEST(RomChoice, SaysWhichMachineRanInOneFixedLine) {
    OutputCapture capture;
    say_which_machine(std::nullopt);
    MtxRoms roms;
    roms.source = "roms/mtx512.zip";
    say_which_machine(roms);
    EXPECT_EQ(capture.text(),
              "Run without the MTX ROMs: calls into the ROM return at once.\n\n"
              "Run with the MTX ROMs from roms/mtx512.zip.\n\n");
}

}  // namespace
}  // namespace brivel

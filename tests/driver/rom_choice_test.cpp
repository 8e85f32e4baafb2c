// Which MTX a run uses, and the line that says so. This file also keeps
// every test of the program away from the ROMs of the machine it runs on
// (test_roms.h).
#include "driver/rom_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/output.h"
#include "fixture/tape_save.h"
#include "mtx/assembled_program.h"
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

// A loader whose block reads a second stage, which reads a header and the
// block it gives the length of, then record padding and a later save.
test::ByteVector staged_tape() {
    auto assembled = [](const char* name) { return test::read_assembled(name, "tests/tape/z80").bytes; };
    test::ByteVector tape = assembled("stage2");
    tape.insert(tape.end(), {0x06, 0x00, 0x3E, 0x2A, 0x32, 0x00, 0x91, 0xC9});
    test::ByteVector file = test::loader_save(assembled("loader"), {0x01, 0x02, 0x03, 0x04}, tape);
    while (file.size() % 128 != 0) file.push_back(0x1A);
    test::append(file, test::as_later_save(test::loader_save({0xC9}, {}, {0xAA, 0xBB}, "SECOND")));
    return file;
}

TEST(RomChoice, WithTheRomsTheBlocksAreThoseTheStandInLists) {
    // The test ROM's LOAD "" reads the save and RUN enters its block, which
    // reads the rest: the same blocks, with and without -D, and the later
    // save after them.
    for (bool as_code : {false, true}) {
        Options with;
        with.whole_tape = true;
        with.disassemble_code = as_code;
        const std::string stand_in = test::list_bytes(staged_tape(), FileType::Mtx, with);
        std::string real;
        {
            test::ScopedRomPath path(test::test_rom_directory());
            real = test::list_bytes(staged_tape(), FileType::Mtx, with);
        }
        const std::string line = "Run with the MTX ROMs from " + test::test_rom_directory() + ".\n\n";
        const std::size_t at = real.find(line);
        ASSERT_NE(at, std::string::npos) << real;
        real.replace(at, line.size(), test::kWithoutRomsLine);
        EXPECT_EQ(real, stand_in) << as_code;
        EXPECT_NE(stand_in.find("Block 3: 6 bytes from file offset 674, loaded at 0xA000"), std::string::npos);
        EXPECT_NE(stand_in.find("MTX Filename: SECOND"), std::string::npos);
    }
}

TEST(RomChoice, ACodeFileRunsOnTheRealMachineWithRD) {
    const test::ByteVector file{0x00, 0x80, 0x04, 0x00, 0x3E, 0x01, 0x18, 0xFC};
    test::ScopedRomPath path(test::test_rom_directory());
    const test::RunResult run = test::run_on_bytes({"-rD"}, file, "game.run");
    EXPECT_NE(run.output.find("Code Length: 0x0004.\n\nRun with the MTX ROMs from " + test::test_rom_directory() +
                              ".\n\n0x8000  3E 01"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace brivel

// The real MTX run with brivel's own test ROM (tests/mtx/rom/) in place of
// the user's: the boot, LOAD "" and RUN typed at the prompt, the tape
// routine trapped, and the rules that end a run.
#include "mtx/rom_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/mtx_builder.h"
#include "fixture/tape_save.h"
#include "mtx/assembled_program.h"
#include "mtx/loader_run.h"
#include "support/test_roms.h"

namespace brivel {
namespace {

using test::ByteVector;

ByteVector assembled(const std::string& name) { return test::read_assembled(name, "tests/tape/z80").bytes; }

// The save's own blocks, as loader_save makes them: the 18-byte header,
// the system variables from 0xF8F2 to 0xFB4B, the program area, no
// variables, and a calculator stack of stack_length bytes.
std::size_t own_length(const ByteVector& code, std::size_t stack_length = 0) {
    return test::loader_save(code, ByteVector(stack_length, 0), {}).size();
}

MtxRun run_tape(const ByteVector& file, std::size_t own, bool to_the_end = true) {
    RomRunSettings settings;
    settings.stop_when_tape_used_up = !to_the_end;
    return run_save_with_roms(test::test_roms(), MtxModel::Mtx512, file, 0, own, settings);
}

TEST(RomRun, LoadThenRunReadsTheBlocksALoaderAsksForAsTheStandInDoes) {
    // The loader reads 24 bytes to 0x9000 and runs them; they read a
    // two-byte header, then the 6 bytes it gives the length of.
    ByteVector tape = assembled("stage2");
    tape.insert(tape.end(), {0x06, 0x00, 0x3E, 0x2A, 0x32, 0x00, 0x91, 0xC9});
    const ByteVector code = assembled("loader");
    const ByteVector file = test::loader_save(code, {}, tape);
    const std::size_t own = own_length(code);
    const MtxRun real = run_tape(file, own);

    std::vector<std::uint8_t> held(file.begin(), file.end());
    const Bytes after(held.data() + own, held.size() - own);
    // The stand-in, which holds the save's blocks from the start.
    auto machine = std::make_unique<MtxMachine>();
    Bytes whole(held);
    machine->load(0xF8F2, whole.subspan(18, 0xFB4B - 0xF8F2));
    machine->load(0x4000, whole.subspan(18 + (0xFB4B - 0xF8F2), own - 18 - (0xFB4B - 0xF8F2)));
    set_up_tape_start(*machine, MtxModel::Mtx512, 0xFB4B);
    Tape stand_in_tape(after, own);
    const RunEntry entry[] = {{test::kFirstBlockCode, 10}};
    run_loaders(*machine, stand_in_tape, entry, {});

    ASSERT_EQ(real.tape_calls.size(), 3u);
    ASSERT_EQ(stand_in_tape.calls().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const TapeCall& a = real.tape_calls[k];
        const TapeCall& b = stand_in_tape.calls()[k];
        EXPECT_EQ(a.file_offset, b.file_offset) << k;
        EXPECT_EQ(a.taken, b.taken) << k;
        EXPECT_EQ(a.address, b.address) << k;
        EXPECT_EQ(a.caller, b.caller) << k;
    }
    // The save's own bytes are the file's; the blocks' their calls'.
    EXPECT_TRUE(real.loaded.test(test::kFirstBlockCode));
    EXPECT_TRUE(std::find(real.starts.begin(), real.starts.end(), RanStart{test::kFirstBlockCode, kFromFile}) !=
                real.starts.end());
    EXPECT_TRUE(std::find(real.starts.begin(), real.starts.end(), RanStart{0x9000, 1}) != real.starts.end());
    EXPECT_EQ(real.ram[0xA001], 0x2A);  // the last block is in memory
    // The test ROM's RUN enters with SP = 0xFD3A, as BASIC does.
    ASSERT_EQ(real.runs.size(), 1u);
    EXPECT_EQ(real.runs[0].entry, test::kFirstBlockCode);
    // Back at the prompt with the tape used up.
    EXPECT_EQ(real.runs[0].end, RunEnd::Returned);
}

TEST(RomRun, EndsAtThePromptWithNothingMoreToType) {
    // A save whose code only returns, with bytes after it that nothing
    // reads: LOAD, the prompt, RUN, the prompt again.
    const ByteVector code{0xC9};
    const ByteVector file = test::loader_save(code, {}, {0x01, 0x02});
    const MtxRun run = run_tape(file, own_length(code));
    ASSERT_EQ(run.runs.size(), 1u);
    EXPECT_EQ(run.runs[0].end, RunEnd::Returned);
    EXPECT_EQ(run.runs[0].entry, test::kFirstBlockCode);  // RUN was typed
    EXPECT_TRUE(run.tape_calls.empty());
    EXPECT_EQ(run.tape_position, file.size() - 2);
}

TEST(RomRun, APlainSaveEndsAtThePromptAfterItsLoad) {
    // Nothing after the save: its LOAD uses the tape up, and RUN is not typed.
    const ByteVector code{0x3E, 0x01, 0xC9};
    const ByteVector file = test::loader_save(code, {}, {});
    const MtxRun run = run_tape(file, own_length(code));
    EXPECT_EQ(run.runs[0].end, RunEnd::Returned);
    EXPECT_EQ(run.runs[0].entry, 0);  // no code of the program's ran
    for (const RanStart& start : run.starts) EXPECT_EQ(start.source, kFromMachine) << start.address;
}

TEST(RomRun, TheProgramGoesOnForThreeSecondsOnceTheTapeIsUsedUp) {
    // The loader's second block jumps to itself.
    const ByteVector code = assembled("loader");
    ByteVector tape = {0x18, 0xFE};
    tape.resize(24, 0x00);
    const ByteVector file = test::loader_save(code, {}, tape);
    const MtxRun on = run_tape(file, own_length(code));
    EXPECT_EQ(on.runs[0].end, RunEnd::TapeUsedUp);
    // JR -2 takes 12 T-states: 3 s are a million of them.
    EXPECT_GE(on.runs[0].instructions, kRomRunAfterTape / 12);
    EXPECT_LT(on.runs[0].instructions, kRomRunAfterTape / 12 + 200'000);
    const MtxRun stopped = run_tape(file, own_length(code), false);
    EXPECT_EQ(stopped.runs[0].end, RunEnd::TapeUsedUp);
    EXPECT_LT(stopped.runs[0].instructions, 200'000u);
    EXPECT_EQ(stopped.tape_calls.size(), 1u);
}

TEST(RomRun, CodeThatNeverUsesTheTapeUpEndsAtTheBudget) {
    const ByteVector code{0x18, 0xFE};
    const ByteVector file = test::loader_save(code, {}, {0x01});
    const MtxRun run = run_tape(file, own_length(code));
    EXPECT_EQ(run.runs[0].end, RunEnd::Budget);
}

TEST(RomRun, ACodeFileIsEnteredAtItsBaseFromTheFirstKeyboardScan) {
    // LD A,(0xFA7A): LSTPG as the test ROM found it; stored at 0x9000; RET.
    const ByteVector code{0x3A, 0x7A, 0xFA, 0x32, 0x00, 0x90, 0xC9};
    const MtxRun run = run_code_file_with_roms(test::test_roms(), code, 0x8000);
    ASSERT_EQ(run.runs.size(), 1u);
    EXPECT_EQ(run.runs[0].entry, 0x8000);
    EXPECT_EQ(run.runs[0].end, RunEnd::Returned);
    EXPECT_EQ(run.ram[0x9000], 0x01);  // a 64 KiB MTX512
    std::vector<RanStart> own;
    for (const RanStart& start : run.starts) {
        if (start.source != kFromMachine) own.push_back(start);
    }
    EXPECT_EQ(own, (std::vector<RanStart>{{0x8000, kFromFile}, {0x8003, kFromFile}, {0x8006, kFromFile}}));
}

}  // namespace
}  // namespace brivel

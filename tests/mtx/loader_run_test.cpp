// A save's ASSEM blocks run on the emulated MTX: the blocks their loaders
// read from the tape, where they land, and how each run ends.
#include "mtx/loader_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mtx/assembled_program.h"
#include "mtx/run_starts.h"
#include "mtx/budgets.h"

namespace brivel {
namespace {

using test::AssembledProgram;
using test::read_assembled;

constexpr std::uint64_t kTapeOffset = 1000;   // where the save's own blocks end in the file
constexpr std::uint16_t kOrigin = 0x8000;

std::vector<std::uint8_t> concat(std::initializer_list<Bytes> parts) {
    std::vector<std::uint8_t> all;
    for (Bytes part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::uint8_t> counting_bytes(std::size_t count, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// One of the programs at 0x8000 on a fresh MTX, with a tape.
struct Loaders {
    explicit Loaders(const std::string& name, std::vector<std::uint8_t> tape_bytes = {})
        : program(read_assembled(name)), tape_bytes(std::move(tape_bytes)),
          tape(this->tape_bytes, kTapeOffset) {
        machine->load(kOrigin, program.bytes);
    }

    std::vector<CodeRun> run(std::initializer_list<const char*> entries, LoaderSettings settings = {}) {
        std::vector<RunEntry> addresses;
        for (const char* entry : entries) addresses.push_back({program.at(entry)});
        return run_loaders(*machine, tape, addresses, settings);
    }

    std::vector<std::uint8_t> memory(std::uint16_t address, std::size_t count) const {
        Bytes ram = machine->ram();
        return {ram.begin() + address, ram.begin() + address + count};
    }

    std::unique_ptr<MtxMachine> machine = test::tape_machine();
    AssembledProgram program;
    std::vector<std::uint8_t> tape_bytes;
    Tape tape;
};

void expect_call(const TapeCall& call, TapeCallKind kind, std::uint64_t offset, std::uint16_t taken,
                 std::uint16_t address, std::uint16_t caller) {
    EXPECT_EQ(call.kind, kind);
    EXPECT_EQ(call.file_offset, offset);
    EXPECT_EQ(call.taken, taken);
    EXPECT_EQ(call.address, address);
    EXPECT_EQ(call.caller, caller);
}

TEST(CodeRun, OneBlockLoadedAndRunWhereItLands) {
    AssembledProgram marker = read_assembled("marker");
    Loaders t("loaders", concat({marker.bytes, counting_bytes(5, 0xE0)}));
    std::vector<CodeRun> runs = t.run({"one_block"});

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].entry, t.program.at("one_block"));
    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    ASSERT_EQ(t.tape.calls().size(), 1u);
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 16, 0x9000, t.program.at("one_block_call"));
    EXPECT_EQ(t.tape.calls()[0].requested, 16);
    EXPECT_EQ(t.memory(0x9000, 16), marker.bytes);
    EXPECT_EQ(t.machine->ram()[0x9100], 0x42) << "the loaded block ran";
    EXPECT_EQ(t.tape.position(), kTapeOffset + 16);
    EXPECT_EQ(t.tape.left(), 5u);
    // The loaded bytes are the file's, not the running code's.
    EXPECT_FALSE(t.machine->record().written[0x9000]);
    EXPECT_TRUE(t.machine->record().written[0x9100]);
    EXPECT_TRUE(test::starts_of(t.machine->record())[0x9000]);
}

TEST(CodeRun, TwoBlocksFromOneLineFollowEachOtherOnTheTape) {
    Loaders t("loaders", counting_bytes(15, 0x10));
    std::vector<CodeRun> runs = t.run({"two_blocks"});

    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    ASSERT_EQ(t.tape.calls().size(), 2u);
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 8, 0x9000, t.program.at("two_blocks_first"));
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 8, 4, 0xA000,
                t.program.at("two_blocks_second"));
    EXPECT_EQ(t.memory(0x9000, 9), (std::vector<std::uint8_t>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0}));
    EXPECT_EQ(t.memory(0xA000, 5), (std::vector<std::uint8_t>{0x18, 0x19, 0x1A, 0x1B, 0}));
}

TEST(CodeRun, SecondStageLoadedByTheFirstLoadsTheNextBlock) {
    AssembledProgram stage2 = read_assembled("stage2");
    ASSERT_EQ(stage2.bytes.size(), 32u);
    Loaders t("loaders", concat({stage2.bytes, counting_bytes(6, 0x60)}));
    std::vector<CodeRun> runs = t.run({"two_stage"});

    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    ASSERT_EQ(t.tape.calls().size(), 2u);
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 32, 0x9000, t.program.at("two_stage_call"));
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 32, 6, 0xA000, stage2.at("stage2_call"));
    EXPECT_EQ(t.memory(0xA000, 6), counting_bytes(6, 0x60));
    EXPECT_TRUE(t.tape.used_up());
}

TEST(CodeRun, LengthOfTheSecondBlockReadFromAHeaderBlock) {
    Loaders t("loaders", concat({std::vector<std::uint8_t>{0x05, 0x00}, counting_bytes(8, 0x30)}));
    t.run({"header_length"});

    ASSERT_EQ(t.tape.calls().size(), 2u);
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 2, 0x9000,
                t.program.at("header_length_first"));
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 2, 5, 0xA000,
                t.program.at("header_length_second"));
    EXPECT_EQ(t.memory(0xA000, 6), (std::vector<std::uint8_t>{0x30, 0x31, 0x32, 0x33, 0x34, 0}));
}

// The caller is the instruction that reached 0x0AAE: a CALL after HL and
// DE were set elsewhere, a JP that ends a subroutine, a JP (IX) whose DD
// prefix z80ex steps apart.
TEST(CodeRun, CallerIsTheCallOrJumpThatReachedTheTapeRoutine) {
    Loaders t("loaders", counting_bytes(6, 0x70));
    std::vector<CodeRun> runs = t.run({"subroutine"});

    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    ASSERT_EQ(t.tape.calls().size(), 3u);
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 3, 0x9000, t.program.at("subroutine_call"));
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 3, 2, 0x9100, t.program.at("tail_load_jp"));
    expect_call(t.tape.calls()[2], TapeCallKind::Load, kTapeOffset + 5, 1, 0x9200, t.program.at("index_load_jp"));
    EXPECT_EQ(t.memory(0x9100, 2), (std::vector<std::uint8_t>{0x73, 0x74}));
}

TEST(CodeRun, VerifyComparesAndSaveReadsNothing) {
    std::vector<std::uint8_t> tape{0xAA, 0xBB, 0xCC, 0xDD, 0xAA, 0xBB, 0xCC, 0xDD, 0xAA, 0xBB, 0xCC, 0xEE, 0x11};
    Loaders t("loaders", tape);
    std::vector<CodeRun> runs = t.run({"save_verify"});

    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    const std::vector<TapeCall>& calls = t.tape.calls();
    ASSERT_EQ(calls.size(), 3u) << "the SAVE reads nothing and is not kept";
    EXPECT_EQ(t.tape.empty_calls(), 0u) << "nor counted";
    expect_call(calls[0], TapeCallKind::Load, kTapeOffset, 4, 0x9000, t.program.at("save_verify_load"));
    expect_call(calls[1], TapeCallKind::Verify, kTapeOffset + 4, 4, 0x9000, t.program.at("save_verify_same"));
    EXPECT_TRUE(calls[1].matched);
    expect_call(calls[2], TapeCallKind::Verify, kTapeOffset + 8, 4, 0x9000, t.program.at("save_verify_other"));
    EXPECT_FALSE(calls[2].matched);
    EXPECT_EQ(t.memory(0x9000, 4), (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC, 0xDD})) << "a VERIFY writes nothing";
    EXPECT_EQ(t.tape.left(), 1u);
}

TEST(CodeRun, LaterBlockKeepsTheMemoryButNotTheRegistersOfTheOneBefore) {
    Loaders t("loaders", counting_bytes(12, 0x01));
    t.machine->load(0x9200, std::vector<std::uint8_t>{0xFF, 0xFF});
    std::vector<CodeRun> runs = t.run({"first_of_two", "second_of_two"});

    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    EXPECT_EQ(runs[1].end, RunEnd::Returned);
    EXPECT_EQ(runs[1].entry, t.program.at("second_of_two"));
    const std::uint16_t entry = t.program.at("second_of_two");
    EXPECT_EQ(t.memory(0x9200, 2), (std::vector<std::uint8_t>{static_cast<std::uint8_t>(entry & 0xFF),
                                                              static_cast<std::uint8_t>(entry >> 8)}))
        << "HL is the block's address when BASIC enters it, whatever the block before left";
    ASSERT_EQ(t.tape.calls().size(), 2u) << "the second block's LOAD, with the flag the first set";
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 8, 4, 0xA000,
                t.program.at("second_of_two_call"));
}

TEST(CodeRun, EveryRunStartsWithBasicsReturnStack) {
    Loaders t("loaders");
    t.machine->load(0xFD3A, std::vector<std::uint8_t>{0xFF, 0xFF});
    t.run({"first_of_two"});
    EXPECT_EQ(t.memory(0xFD3A, 4), (std::vector<std::uint8_t>{0xF0, 0x00, 0x81, 0xFD}));
    const MtxRun run = t.machine->record();
    EXPECT_FALSE(run.written[0xFD3A] || run.loaded[0xFD3A]) << "BASIC's return address is neither the code's nor the file's";
}

TEST(CodeRun, LoopThatNeverEndsIsStoppedByItsBudget) {
    Loaders t("machine");
    LoaderSettings settings;
    settings.budget_per_run = 1000;
    std::vector<CodeRun> runs = t.run({"spin"}, settings);
    EXPECT_EQ(runs[0].end, RunEnd::Budget);
    EXPECT_EQ(runs[0].instructions, 1000u);
    EXPECT_EQ(runs[0].stopped_at, t.program.at("spin"));
}

TEST(CodeRun, AllRunsTogetherStopAtTheTotalBudget) {
    Loaders t("machine");
    LoaderSettings settings;
    settings.budget_per_run = 100;
    settings.budget_total = 250;
    std::vector<CodeRun> runs = t.run({"spin", "spin", "spin", "spin"}, settings);
    ASSERT_EQ(runs.size(), 4u);
    const std::uint32_t expected[] = {100, 100, 50, 0};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].end, RunEnd::Budget) << i;
        EXPECT_EQ(runs[i].instructions, expected[i]) << i;
    }
}

TEST(CodeRun, HaltWithInterruptsOffEndsTheRun) {
    Loaders t("machine");
    std::vector<CodeRun> runs = t.run({"halt_off"});
    EXPECT_EQ(runs[0].end, RunEnd::Halted);
    EXPECT_EQ(runs[0].instructions, 2u);
    EXPECT_EQ(runs[0].stopped_at, t.program.at("halt_off") + 1);
}

TEST(CodeRun, TheRomsHandlerKeepsTheInterruptModeItWasEnteredIn) {
    // IM 1 / EI / HALT / DI / RET: the interrupt goes to 0x0038, the ROM's
    // handler (stood in) returns with interrupts on, in IM 1 still.
    auto machine = test::tape_machine();
    machine->load(0x8000, std::vector<std::uint8_t>{0xED, 0x56, 0xFB, 0x76, 0xF3, 0xC9});
    Tape tape;
    const RunEntry entries[] = {{0x8000}};
    EXPECT_EQ(run_loaders(*machine, tape, entries, LoaderSettings{}).front().end, RunEnd::Returned);
    EXPECT_EQ(machine->interrupt_mode(), 1);
}

TEST(CodeRun, HaltWithInterruptsOnWaitsForTheNextOneAndGoesOn) {
    // BASIC enters the code with interrupts on: the ROM's handler ends the
    // wait (and toggles bit 7 of 0xFD5E), and the code goes on after the
    // HALT, to the one at halt_off with interrupts off.
    Loaders t("machine");
    const std::uint8_t tasks = t.machine->ram()[0xFD5E];
    std::vector<CodeRun> runs = t.run({"halt_here"});
    EXPECT_EQ(runs[0].end, RunEnd::Halted);
    EXPECT_EQ(runs[0].stopped_at, t.program.at("halt_off") + 1);
    EXPECT_GT(runs[0].instructions, 239u) << "the wait, the ROM's handler and what follows";
    EXPECT_EQ(t.machine->ram()[0xFD5E], tasks ^ 0x80);
}

TEST(CodeRun, UsedUpTapeStopsEveryRunWhenAskedTo) {
    LoaderSettings stop;
    stop.stop_when_tape_used_up = true;
    {
        Loaders t("loaders", counting_bytes(4, 0));
        std::vector<CodeRun> runs = t.run({"load_then_loop", "load_then_loop"}, stop);
        EXPECT_EQ(runs[0].end, RunEnd::TapeUsedUp);
        // Five instructions, then the call that loads the tape's 4 bytes.
        EXPECT_EQ(runs[0].instructions, 5u + 1u + 4u * kRomInstructionsPerByte);
        EXPECT_EQ(runs[1].end, RunEnd::TapeUsedUp);
        EXPECT_EQ(runs[1].instructions, 0u);
    }
    {
        SCOPED_TRACE("a tape with bytes left runs to the budget");
        Loaders t("loaders", counting_bytes(5, 0));
        stop.budget_per_run = 500;
        std::vector<CodeRun> runs = t.run({"load_then_loop"}, stop);
        EXPECT_EQ(runs[0].end, RunEnd::Budget);
    }
    {
        SCOPED_TRACE("without the setting, the run goes on past the tape's end");
        Loaders t("loaders", counting_bytes(4, 0));
        LoaderSettings go_on;
        go_on.budget_per_run = 500;
        std::vector<CodeRun> runs = t.run({"load_then_loop"}, go_on);
        EXPECT_EQ(runs[0].end, RunEnd::Budget);
        EXPECT_EQ(runs[0].instructions, 500u);
    }
}

// What the MTX holds when BASIC enters the code, and what its ROM does
// while the code runs: code that relies on it runs as on the MTX.
TEST(CodeRun, ALoadThatLeavesTheFlagAsBasicsLoadSetIt) {
    Loaders t("started", counting_bytes(5, 0x40));
    std::vector<CodeRun> runs = t.run({"needs_load_flag"});
    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    ASSERT_EQ(t.tape.calls().size(), 1u) << "(0xFD68) = 1: a LOAD, not a SAVE";
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 4, 0x9000, t.program.at("needs_load_flag_call"));
    EXPECT_EQ(t.memory(0x9000, 4), counting_bytes(4, 0x40));
}

TEST(CodeRun, ABlockJustBelowStklimLeavesBasicsStackAlone) {
    // The block's bytes are RST 38h: a return into them would not come back.
    Loaders t("started", concat({std::vector<std::uint8_t>(0xF2, 0xFF), counting_bytes(2, 0x12)}));
    std::vector<CodeRun> runs = t.run({"below_stklim"});
    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    EXPECT_EQ(runs[0].stopped_at, 0x00F0) << "back into BASIC where its stack said";
    ASSERT_EQ(t.tape.calls().size(), 2u);
    expect_call(t.tape.calls()[0], TapeCallKind::Load, kTapeOffset, 0xF2, 0xF800, t.program.at("below_stklim") + 6);
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 0xF2, 2, 0x9000,
                t.program.at("below_stklim_second"));
}

TEST(CodeRun, InterruptsReachAHandlerNothingCallsAndTheRomsTasksAndHooks) {
    struct Case {
        const char* entry;
        const char* ran;       // a label of code that only the interrupt or a hook reaches
        const char* counter;   // the byte that code sets
        std::uint8_t value;
    };
    const Case cases[] = {
        {"game", "handler", "ticks", 3},                  // IM 2 through the program's own table
        {"fa98_task", nullptr, "task_rounds", 2},          // the ROM's handler calls 0xFA98
        {"keyboard_hook", "key_patch", "key_seen", 0x55},  // 0x0079 calls the hook at 0xFD51
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Loaders t("started");
        std::vector<CodeRun> runs = t.run({c.entry});
        EXPECT_EQ(runs[0].end, RunEnd::Returned);
        EXPECT_EQ(t.machine->ram()[t.program.at(c.counter)], c.value);
        const AddressMap starts = test::starts_of(t.machine->record());
        EXPECT_TRUE(starts[c.ran != nullptr ? t.program.at(c.ran) : 0xFA98]);
    }
}

TEST(CodeRun, ADelayOf65535RoundsBeforeTheSecondBlockFinishesWithinTheBlocksBudget) {
    Loaders t("started", counting_bytes(4, 0x20));
    std::vector<CodeRun> runs = t.run({"delay"});
    EXPECT_EQ(runs[0].end, RunEnd::Returned);
    EXPECT_GT(runs[0].instructions, 65'535u * 7u) << "the delay ran";
    ASSERT_EQ(t.tape.calls().size(), 2u);
    expect_call(t.tape.calls()[1], TapeCallKind::Load, kTapeOffset + 2, 2, 0x9100, t.program.at("delay_second"));
}

}  // namespace
}  // namespace brivel

// Code that would hang or crash a careless emulation: each run ends within
// its budget, and every block stays inside the tape.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mtx/assembled_program.h"
#include "mtx/run_starts.h"
#include "mtx/budgets.h"
#include "mtx/loader_run.h"

namespace brivel {
namespace {

constexpr std::uint64_t kTapeOffset = 64;

struct Hostile {
    explicit Hostile(std::vector<std::uint8_t> bytes = {}) : tape_bytes(std::move(bytes)) {
        machine->load(0x8000, code.bytes);
    }
    CodeRun run(std::uint16_t entry, std::uint32_t budget = kTapeBudgetPerBlock) {
        const RunEntry entries[] = {{entry}};
        LoaderSettings settings;
        settings.budget_per_run = budget;
        CodeRun run = run_loaders(*machine, tape, entries, settings).front();
        EXPECT_LE(run.instructions, settings.budget_per_run);
        for (const TapeCall& call : tape.calls()) {
            EXPECT_GE(call.file_offset, kTapeOffset);
            EXPECT_LE(call.file_offset + call.taken, kTapeOffset + tape_bytes.size());
            EXPECT_LE(call.taken, call.requested);
        }
        return run;
    }
    CodeRun run(const char* label, std::uint32_t budget = kTapeBudgetPerBlock) { return run(code.at(label), budget); }

    test::AssembledProgram code = test::read_assembled("hostile");
    std::unique_ptr<MtxMachine> machine = test::tape_machine();
    std::vector<std::uint8_t> tape_bytes;
    Tape tape{tape_bytes, kTapeOffset};
};

TEST(HostileCode, RetIntoTheRomReturnsToBasic) {
    Hostile h;
    CodeRun run = h.run("ret_into_rom");
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_EQ(run.instructions, 4u) << "LD, PUSH, RET and the ROM's return";
}

TEST(HostileCode, JpToTheTapeRoutineWithGarbageLoadsWhatIsLeftFromFFFF) {
    std::vector<std::uint8_t> tape(100, 0x5A);
    // Differs from the rest, so that the byte at 0xFFFF is known to be the tape's first.
    tape[0] = 0x11;
    Hostile h(tape);
    EXPECT_EQ(h.run("garbage_jp").end, RunEnd::Returned);
    ASSERT_EQ(h.tape.calls().size(), 1u);
    EXPECT_EQ(h.tape.calls()[0].taken, 100);
    EXPECT_EQ(h.tape.calls()[0].requested, 0xFFFF);
    EXPECT_EQ(h.machine->ram()[0xFFFF], 0x11);
    // The address wraps after 0xFFFF, so the second byte, 0x5A, is bound for 0x0000, where the ROM
    // keeps it out of RAM.
    EXPECT_EQ(h.machine->ram()[0x0000], 0x00) << "not under the ROM";
}

TEST(HostileCode, LoadOverTheRunningCodeRunsWhatItLoaded) {
    Hostile h;
    Bytes overwriting = h.code.between("overwriting", "overwriting_end", 0x8000);
    h.tape_bytes.assign(overwriting.begin(), overwriting.end());
    // Made anew after the assign, because the first Tape was built while tape_bytes was still
    // empty.
    h.tape = Tape(h.tape_bytes, kTapeOffset);
    EXPECT_EQ(h.run("load_over_itself").end, RunEnd::Returned);
    EXPECT_EQ(h.machine->ram()[0x9000], 9);
}

// 65,535 HALTs from 0x4000: every byte of RAM but one, the stack, the
// loader and its return address among them. Wherever the code goes next,
// it halts.
TEST(HostileCode, LoadOf65535BytesOverEverythingEndsAtAHalt) {
    test::AssembledProgram loaders = test::read_assembled("loaders");
    auto machine = test::tape_machine();
    machine->load(0x8000, loaders.bytes);
    const std::uint8_t parameters[] = {0x00, 0x40, 0xFF, 0xFF};
    machine->load(loaders.at("param_address"), parameters);
    std::vector<std::uint8_t> halts(0x10000 + 10, 0x76);
    Tape tape(halts, kTapeOffset);
    const RunEntry entries[] = {{loaders.at("param_load")}};
    LoaderSettings settings;
    EXPECT_EQ(run_loaders(*machine, tape, entries, settings).front().end, RunEnd::Halted);
    ASSERT_EQ(tape.calls().size(), 1u);
    EXPECT_EQ(tape.calls()[0].taken, 0xFFFF);
    EXPECT_EQ(tape.left(), 11u);
    EXPECT_EQ(machine->ram()[0xFFFF], 0x76);
}

TEST(HostileCode, StackWrappingIntoTheRomEndsTheRun) {
    Hostile h;
    CodeRun run = h.run("stack_wrap");
    EXPECT_NE(run.end, RunEnd::Budget);
}

TEST(HostileCode, StackRunningIntoTheCodeRunsWhatItPushed) {
    Hostile h;
    CodeRun run = h.run("stack_into_code");
    EXPECT_EQ(run.end, RunEnd::Halted);
    EXPECT_EQ(run.stopped_at, h.code.at("landing"));
    EXPECT_TRUE(h.machine->record().stack[h.code.at("landing")]) << "what ran there is what the code pushed";
    EXPECT_TRUE(test::starts_of(h.machine->record())[h.code.at("landing")]);
}

TEST(HostileCode, InterruptModesSwitchedOnAndOffRunOn) {
    Hostile h;
    CodeRun run = h.run("interrupts");
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_EQ(run.instructions, 7u);
}

TEST(HostileCode, UndocumentedInstructionsRunAsOnTheZ80) {
    Hostile h;
    EXPECT_EQ(h.run("undocumented").end, RunEnd::Returned);
    EXPECT_EQ(h.machine->ram()[0x9000], 0x34);
    EXPECT_EQ(h.machine->ram()[0x9001], 0x12);
}

// Prefixes that never make an instruction, all through RAM: each that
// another follows is one, so the budget holds within the chain.
TEST(HostileCode, MemoryFullOfPrefixesEndsWithinTheBudget) {
    Hostile h;
    h.machine->set_all_ram(true);
    h.machine->load(0x0000, std::vector<std::uint8_t>(0x10000, 0xDD));
    h.machine->set_all_ram(false);
    EXPECT_NE(h.run(0x4000).end, RunEnd::Budget) << "out through the ROM at 0x0000";
    // The CTC stopped, so that no interrupt leads the CPU elsewhere.
    h.machine->ctc().write(0, 0x03);

    const RunEntry entries[] = {{0x4000}};
    LoaderSettings settings;
    settings.budget_per_run = 1000;
    CodeRun run = run_loaders(*h.machine, h.tape, entries, settings).front();
    EXPECT_EQ(run.end, RunEnd::Budget);
    EXPECT_EQ(run.instructions, 1000u);
    EXPECT_EQ(h.machine->reg(Z80Register::PC), 0x4000 + 1001);
}

// The bytes a routine of the stood-in ROM reads or writes cost the budget
// as instructions would: a loop that has the ROM read thousands of bytes a
// round runs as many rounds as its budget pays for, not one a few
// instructions.
TEST(HostileCode, BytesTheRomReadsOrWritesAreChargedToTheBudget) {
    {
        SCOPED_TRACE("RST 10h and 8,193 inline bytes, a round of INC (HL), RST 10h and JP");
        Hostile h;
        constexpr std::uint32_t kBudget = 100'000;
        constexpr std::uint32_t kRound = 3 + 1 + 8193 * kRomInstructionsPerByte;
        const CodeRun run = h.run("print_loop", kBudget);
        EXPECT_EQ(run.end, RunEnd::Budget);
        EXPECT_EQ(run.instructions, kBudget);
        EXPECT_EQ(h.machine->ram()[h.code.at("print_rounds")], (kBudget - 1 + kRound - 1) / kRound);
        EXPECT_GE(run.stopped_at, h.code.at("print_round"));
        EXPECT_LT(run.stopped_at, h.code.at("print_rounds"));
    }
    {
        SCOPED_TRACE("the tape routine, 1,000 bytes a call, a round of LD, LD, CALL and JR");
        Hostile h(std::vector<std::uint8_t>(10'000, 0x5A));
        constexpr std::uint32_t kBudget = 3'000;
        constexpr std::uint32_t kRound = 4 + 1 + 1000 * kRomInstructionsPerByte;
        const CodeRun run = h.run("load_loop", kBudget);
        EXPECT_EQ(run.end, RunEnd::Budget);
        EXPECT_EQ(run.instructions, kBudget);
        EXPECT_EQ(h.tape.calls().size(), (kBudget - 2 + kRound - 1) / kRound);
    }
}

}  // namespace
}  // namespace brivel

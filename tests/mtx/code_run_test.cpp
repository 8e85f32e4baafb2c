// A code file run on the emulated MTX from its base: how the run ends, what
// it leaves in memory, and where the return address stands.
#include "mtx/code_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mtx/assembled_program.h"
#include "mtx/run_starts.h"

namespace brivel {
namespace {

TEST(CodeRun, ReturnsIntoTheRomWhereTheColdStartedStackSays) {
    auto machine = std::make_unique<MtxMachine>();
    const std::vector<std::uint8_t> code{0x3E, 0x07, 0x32, 0x00, 0x90, 0xC9};  // LD A,7 / LD (9000h),A / RET
    const CodeRun run = run_code_file(*machine, code, 0x8000);
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_EQ(run.instructions, 3u);
    EXPECT_EQ(machine->ram()[0x9000], 7);
    EXPECT_TRUE(machine->record().written.test(0x9000));
    EXPECT_FALSE(machine->record().written.test(0x8000));
    EXPECT_TRUE(test::starts_of(machine->record()).test(0x8002));
    EXPECT_EQ(machine->record().starts,
              (std::vector<RanStart>{{0x8000, kFromFile}, {0x8002, kFromFile}, {0x8005, kFromFile}}));
    EXPECT_EQ(machine->reg(Z80Register::SP), 0xFD3C) << "popped from 0xFD3A";
    EXPECT_EQ(machine->reg(Z80Register::PC), 0x361E) << "the return address a cold-started MTX512 has there";
}

TEST(CodeRun, ACodeFileStartsOnAColdStartedMtx512AndCopiesItselfUpWhereLstpgSaysSo) {
    // lstpg_copy reads LSTPG; when it says 64 KiB it copies itself 0x4000
    // higher and runs there, as code written for the MTX500 does on a 512.
    const test::AssembledProgram program = test::read_assembled("lstpg_copy");
    auto machine = std::make_unique<MtxMachine>();
    const CodeRun run = run_code_file(*machine, program.bytes, 0x8000);
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_EQ(machine->ram()[0x9000], 0x01) << "LSTPG as a cold-started MTX512 has it";
    EXPECT_EQ(machine->ram()[0x9001], 0xAA) << "the copy 0x4000 higher ran";
    const AddressMap starts = test::starts_of(machine->record());
    EXPECT_TRUE(starts.test(program.at("moved") + 0x4000));
    // What the code saw of the registers at its entry.
    const Bytes seen = Bytes(machine->ram()).subspan(0x9002, 6);
    EXPECT_EQ(std::vector<std::uint8_t>(seen.begin(), seen.end()),
              (std::vector<std::uint8_t>{0x3A, 0xFD, 0x00, 0x40, 0x7A, 0xFA})) << "SP, HL and IX";
}

TEST(CodeRun, BudgetEndsALongLoop) {
    const test::AssembledProgram program = test::read_assembled("long_loop", "tests/code/z80");
    for (std::uint32_t budget : {1000u, kCodeFileBudget}) {
        auto machine = std::make_unique<MtxMachine>();
        const CodeRun run = run_code_file(*machine, program.bytes, 0x8000, budget);
        EXPECT_EQ(run.end, RunEnd::Budget);
        EXPECT_EQ(run.instructions, budget);
        EXPECT_FALSE(test::starts_of(machine->record()).test(program.at("later")));
    }
}

TEST(CodeRun, CodeUnderTheRomIsNotThere) {
    // On the MTX in ROM mode a load below 0x4000 reaches no RAM: the call
    // of the base is a call of the ROM, which returns at once.
    auto machine = std::make_unique<MtxMachine>();
    const std::vector<std::uint8_t> code{0x76};
    const CodeRun run = run_code_file(*machine, code, 0x1000);
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_FALSE(test::starts_of(machine->record()).test(0x1000));
}

}  // namespace
}  // namespace brivel

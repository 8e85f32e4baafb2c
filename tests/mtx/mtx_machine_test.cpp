// The emulated MTX's memory, ports and CPU steps: the ROM that is not
// there, all-RAM mode, and what the machine notes of what ran and what was
// written.
#include "mtx/mtx_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mtx/assembled_program.h"
#include "mtx/run_starts.h"
#include "mtx/loader_run.h"

namespace brivel {
namespace {

using test::AssembledProgram;
using test::read_assembled;

TEST(MtxMachine, LoadWrapsPastTheTopOfMemoryAndNotUnderTheRom) {
    auto machine = std::make_unique<MtxMachine>();
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    machine->load(0xFFFE, bytes);
    EXPECT_EQ(machine->ram()[0xFFFE], 1);
    EXPECT_EQ(machine->ram()[0xFFFF], 2);
    EXPECT_EQ(machine->ram()[0x0000], 0) << "ROM mode: the ROM is there";
    EXPECT_TRUE(machine->record().loaded[0xFFFE] && machine->record().loaded[0xFFFF]);
    EXPECT_FALSE(machine->record().loaded[0x0000] || machine->record().loaded[0xFFFD]);
    machine->set_all_ram(true);
    machine->load(0xFFFE, bytes);
    EXPECT_EQ(machine->ram()[0x0000], 3);
    EXPECT_EQ(machine->ram()[0x0001], 4);
    EXPECT_TRUE(machine->record().loaded[0x0000] && machine->record().loaded[0x0001]);
    EXPECT_FALSE(machine->record().loaded[0x0002]);
    EXPECT_EQ(machine->record().loaded.count(), 4u);
}

TEST(MtxMachine, LoadOfMoreThanAllMemoryPutsTheFirst64KiBOnly) {
    auto machine = std::make_unique<MtxMachine>();
    machine->set_all_ram(true);
    std::vector<std::uint8_t> bytes(0x10001, 0x11);
    bytes[0] = 0x22;
    machine->load(0x4000, bytes);
    EXPECT_EQ(machine->ram()[0x4000], 0x22);
    EXPECT_EQ(machine->ram()[0x3FFF], 0x11);
    EXPECT_TRUE(machine->record().loaded.all());
}

TEST(MtxMachine, RomReadsFFAndIgnoresWritesWhichDoNotCount) {
    auto machine = std::make_unique<MtxMachine>();
    machine->write(0x3FFF, 0x12);
    machine->write(0x4000, 0x34);
    EXPECT_EQ(machine->read(0x3FFF), 0xFF);
    EXPECT_EQ(machine->read(0x4000), 0x34);
    EXPECT_FALSE(machine->record().written[0x3FFF]);
    EXPECT_TRUE(machine->record().written[0x4000]);
    machine->set_all_ram(true);
    EXPECT_EQ(machine->read(0x3FFF), 0x00);
    // What the file puts over a written byte is the file's again.
    machine->load(0x4000, std::vector<std::uint8_t>{0x56});
    EXPECT_FALSE(machine->record().written[0x4000]);
}

struct Program {
    explicit Program(const std::string& name) : code(read_assembled(name)) { machine->load(0x8000, code.bytes); }
    CodeRun run(const std::string& entry) {
        const RunEntry entries[] = {{code.at(entry)}};
        LoaderSettings settings;
        return run_loaders(*machine, tape, entries, settings).front();
    }
    std::unique_ptr<MtxMachine> machine = test::tape_machine();
    AssembledProgram code;
    std::vector<std::uint8_t> tape_bytes{1, 2, 3, 4};
    Tape tape{tape_bytes, 0};
};

TEST(MtxMachine, AllRamModeByPortZeroRunsCodeCopiedTo0100) {
    Program p("machine");
    CodeRun run = p.run("all_ram");
    EXPECT_EQ(run.end, RunEnd::Returned);
    Bytes ram = p.machine->ram();
    EXPECT_EQ(ram[0x9000], 0xFF) << "ROM mode: the store below 0x4000 changed nothing";
    EXPECT_EQ(ram[0x9001], 0x77) << "all-RAM mode: RAM at 0x0050";
    EXPECT_EQ(ram[0x9002], 0xFF) << "ROM mode again";
    EXPECT_EQ(ram[0x0050], 0x77);
    const Bytes copied = p.code.between("low_code", "low_end", 0x8000);
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), ram.begin() + 0x0100));
    EXPECT_TRUE(test::starts_of(p.machine->record())[0x0100]);
    EXPECT_TRUE(p.machine->record().written[0x0100]) << "the copy is the code's";
    EXPECT_TRUE(p.tape.calls().empty()) << "no tape routine in all-RAM mode";
    EXPECT_FALSE(p.machine->all_ram());
}

TEST(MtxMachine, OnlyPortZeroByItsLowByteSwitchesMemoryAndEveryPortReadsFF) {
    Program p("machine");
    EXPECT_EQ(p.run("ports").end, RunEnd::Returned);
    Bytes ram = p.machine->ram();
    EXPECT_EQ(ram[0x9000], 0xFF);
    EXPECT_EQ(ram[0x9001], 0xFF) << "OUT (1) left ROM mode on";
    EXPECT_EQ(ram[0x9002], 0x00) << "OUT (C) to 0x1200 is port 0";
}

// FD 21 nn nn (LD IY), a DD that a prefix follows, FD E9 (JP (IY)), C9:
// four instructions, each noted where it starts, none inside one.
TEST(MtxMachine, PrefixesAreStepsOfTheirInstructionAndALonePrefixIsOne) {
    Program p("hostile");
    CodeRun run = p.run("prefixes");
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_EQ(run.instructions, 4u);
    const std::uint16_t start = p.code.at("prefixes");
    const AddressMap starts = test::starts_of(p.machine->record());
    EXPECT_TRUE(starts[start]);
    EXPECT_FALSE(starts[start + 1]);
    EXPECT_TRUE(starts[start + 4]);
    EXPECT_TRUE(starts[start + 5]);
    EXPECT_FALSE(starts[start + 6]);
    EXPECT_TRUE(starts[p.code.at("prefixes_end")]);
    EXPECT_EQ(starts.count(), 4u);
}

// PUSH writes the stack, and EX (SP),HL writes it again at SP and SP+1
// with SP where it stands: neither byte is code's, both are the stack's.
TEST(MtxMachine, ExSpHlWritesBothStackBytesAsStack) {
    Program p("machine");
    EXPECT_EQ(p.run("ex_stack").end, RunEnd::Returned);
    EXPECT_EQ(p.machine->ram()[0x9000], 0x78);
    EXPECT_EQ(p.machine->ram()[0x9001], 0x56);
    const MtxRun record = p.machine->record();
    // Below BASIC's return stack at 0xFD3A: HL pushed and exchanged.
    for (std::uint16_t at = 0xFD38; at < 0xFD3A; ++at) {
        EXPECT_TRUE(record.stack[at]) << std::hex << at;
        EXPECT_FALSE(record.written[at]) << std::hex << at;
    }
    EXPECT_EQ(record.ram[0xFD38], 0x78);
    EXPECT_EQ(record.ram[0xFD39], 0x56);
}

// One run from 0x8000, with no tape.
CodeRun run_from_8000(MtxMachine& machine) {
    Tape tape;
    const RunEntry entries[] = {{0x8000}};
    LoaderSettings settings;
    return run_loaders(machine, tape, entries, settings).front();
}

// Code jumps to 0x9000, which nothing put there (the emulation's zero, a
// NOP), and runs on into bytes the file did put at 0x9001: once a run is
// on such a byte, nothing after it in that run counts as the program's.
TEST(MtxMachine, NothingCountsAfterAByteThatNeitherTheFileNorItsCodeGave) {
    auto machine = test::tape_machine();
    machine->load(0x8000, std::vector<std::uint8_t>{0xC3, 0x00, 0x90});  // JP 9000h
    machine->load(0x9001, std::vector<std::uint8_t>{0x3E, 0x01, 0xC9});  // LD A,1 / RET
    const CodeRun run = run_from_8000(*machine);
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_EQ(run.instructions, 4u) << "the NOP, LD and RET ran all the same";
    EXPECT_EQ(machine->record().starts, (std::vector<RanStart>{{0x8000, kFromFile}}));
}

// What ran is kept in the order it first ran, each start once: overlap_late
// runs SCF at 0x8009 before LD A,37h at 0x8008, whose second byte it is.
TEST(MtxMachine, StartsAreInTheOrderTheyFirstRan) {
    const AssembledProgram code = read_assembled("overlap_late", "tests/code/z80");
    auto machine = test::tape_machine();
    machine->load(0x8000, code.bytes);
    EXPECT_EQ(run_from_8000(*machine).end, RunEnd::Returned);
    std::vector<std::uint16_t> order;
    for (const RanStart& start : machine->record().starts) order.push_back(start.address);
    EXPECT_EQ(order, (std::vector<std::uint16_t>{0x8000, 0x8009, 0x800A, 0x8003, 0x8007, 0x8008, 0x8006}));
}

}  // namespace
}  // namespace brivel

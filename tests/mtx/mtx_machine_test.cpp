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

constexpr std::uint16_t kStackTop = 0xFA52;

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

}  // namespace
}  // namespace brivel

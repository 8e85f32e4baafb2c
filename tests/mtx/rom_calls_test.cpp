// What stands in for the MTX's ROM: the restarts whose inline bytes the
// code steps over, and the return from every other routine.
#include "mtx/rom_calls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mtx/assembled_program.h"
#include "mtx/run_starts.h"
#include "mtx/budgets.h"
#include "mtx/loader_run.h"
#include "mtx/run_starts.h"

namespace brivel {
namespace {

TEST(RomCalls, ScreenOutputBytesEndAtTheFirstControlByteWithBit5Clear) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint16_t length;
    };
    const Case cases[] = {
        {"a control code alone", {0x0C, 0x41}, 1},
        {"a colour, then a code", {0x65, 0x0C, 0x41}, 2},
        {"text of five", {0x85, 'H', 'E', 'L', 'L', 'O', 0x41}, 6},
        {"text of two, more to come, then text of one", {0xA2, 'A', 'B', 0x81, 'C', 0x41}, 5},
        {"text of 31 characters", [] {
             std::vector<std::uint8_t> b{0x9F};
             b.resize(33, 'x');
             return b;
         }(), 32},
        {"no text: characters of B and C", {0xC0, 0x85}, 1},
        {"text whose characters have bit 5 set", {0x82, 0x20, 0x20, 0x0C}, 3},
    };
    for (const Case& c : cases) {
        auto machine = std::make_unique<MtxMachine>();
        machine->load(0x9000, c.bytes);
        EXPECT_EQ(screen_output_bytes(*machine, 0x9000), c.length) << c.what;
    }
}

TEST(RomCalls, ScreenOutputBytesThatNeverEndStopAfterGoingRoundMemory) {
    auto machine = std::make_unique<MtxMachine>();
    machine->set_all_ram(true);
    machine->load(0, std::vector<std::uint8_t>(0x10000, 0x20));
    EXPECT_EQ(screen_output_bytes(*machine, 0x9000), kScreenOutputBytesLimit);
}

TEST(RomCalls, CodeGoesOnPastTheBytesOfRst10AndRst28) {
    test::AssembledProgram program = test::read_assembled("machine");
    auto machine = test::tape_machine();
    machine->load(0x8000, program.bytes);
    Tape tape;
    const RunEntry entries[] = {{program.at("restarts")}};
    LoaderSettings settings;
    EXPECT_EQ(run_loaders(*machine, tape, entries, settings).front().end, RunEnd::Returned);
    EXPECT_EQ(machine->ram()[0x9000], 1);
    EXPECT_EQ(machine->ram()[0x9001], 2);
    EXPECT_EQ(machine->ram()[0x9002], 3);
    const AddressMap starts = test::starts_of(machine->record());
    for (const char* label : {"after_text", "after_controls", "after_routine"}) {
        EXPECT_TRUE(starts[program.at(label)]) << label;
    }
    for (std::uint16_t a = program.at("restarts") + 1; a < program.at("after_text"); ++a) {
        EXPECT_FALSE(starts[a]) << "inline byte at " << a << " did not run";
    }
    // The routine number after RST 28h, an LD BC,nn opcode, did not run.
    EXPECT_FALSE(starts[program.at("after_routine") - 1]);
}

}  // namespace
}  // namespace brivel

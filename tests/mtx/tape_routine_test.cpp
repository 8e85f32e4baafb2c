// The tape routine's LOAD: where the bytes land and what it takes, for
// lengths of 0, more than the tape holds, and blocks that wrap past 0xFFFF
// into the ROM.
#include "mtx/tape_routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mtx/assembled_program.h"
#include "mtx/run_starts.h"
#include "mtx/loader_run.h"

namespace brivel {
namespace {

constexpr std::uint64_t kTapeOffset = 300;

TEST(TapeRoutine, LoadTakesWhatItAsksForOrWhatIsLeft) {
    struct Case {
        const char* what;
        std::uint16_t address, length;
        std::size_t tape_size;
        std::uint16_t taken;
    };
    const Case cases[] = {
        {"a block of 8", 0x9000, 8, 20, 8},
        {"a length of 0: nothing taken", 0x9000, 0, 8, 0},
        {"more than the tape holds", 0x9000, 0x1000, 10, 10},
        {"an empty tape", 0x9000, 16, 0, 0},
        {"wrapping past 0xFFFF into the ROM", 0xFFFE, 4, 8, 4},
    };
    const test::AssembledProgram loaders = test::read_assembled("loaders");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto machine = std::make_unique<MtxMachine>();
        machine->load(0x8000, loaders.bytes);
        const std::uint8_t parameters[] = {static_cast<std::uint8_t>(c.address & 0xFF),
                                           static_cast<std::uint8_t>(c.address >> 8),
                                           static_cast<std::uint8_t>(c.length & 0xFF),
                                           static_cast<std::uint8_t>(c.length >> 8)};
        machine->load(loaders.at("param_address"), parameters);
        std::vector<std::uint8_t> bytes(c.tape_size);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
        Tape tape(bytes, kTapeOffset);
        const RunEntry entries[] = {{loaders.at("param_load")}};
        LoaderSettings settings;
        EXPECT_EQ(run_loaders(*machine, tape, entries, settings).front().end, RunEnd::Returned);

        EXPECT_EQ(tape.position(), kTapeOffset + c.taken);
        if (c.taken == 0) {
            EXPECT_TRUE(tape.calls().empty()) << "a call that reads nothing is counted, not kept";
            EXPECT_EQ(tape.empty_calls(), 1u);
            continue;
        }
        ASSERT_EQ(tape.calls().size(), 1u);
        const TapeCall& call = tape.calls()[0];
        EXPECT_EQ(call.kind, TapeCallKind::Load);
        EXPECT_EQ(call.file_offset, kTapeOffset);
        EXPECT_EQ(call.requested, c.length);
        EXPECT_EQ(call.taken, c.taken);
        EXPECT_EQ(call.address, c.address);
        EXPECT_EQ(call.caller, loaders.at("param_load_call"));
        EXPECT_EQ(tape.position(), kTapeOffset + c.taken);
        Bytes ram = machine->ram();
        for (std::uint16_t i = 0; i <= c.taken; ++i) {
            const auto at = static_cast<std::uint16_t>(c.address + i);
            const std::uint8_t expected = i < c.taken && at >= 0x4000 ? bytes[i] : 0;
            EXPECT_EQ(ram[at], expected) << "at " << at;
        }
    }
}

}  // namespace
}  // namespace brivel

// Where the emulated MTX ran bytes that the running code wrote.
#include "code/written_code.h"

#include <gtest/gtest.h>

#include <vector>

#include "mtx/code_run.h"

namespace brivel {
namespace {

TEST(WrittenCode, StretchesThatRanNotThoseThatDidNot) {
    // Writes C9 (RET) at 0x9000 and 0x9001 and calls 0x9001; writes a byte
    // at 0xA000 that never runs; the stack's return addresses never run
    // either. Bytes the file put never count.
    const std::vector<std::uint8_t> code{
        0x3E, 0xC9,              // LD A,0C9h
        0x32, 0x00, 0x90,        // LD (9000h),A
        0x32, 0x01, 0x90,        // LD (9001h),A
        0x32, 0x00, 0xA0,        // LD (0A000h),A
        0xCD, 0x01, 0x90,        // CALL 9001h
        0xC9,                    // RET
    };
    EXPECT_EQ(find_written_code(run_code_file(code, 0x8000)), (std::vector<WrittenStretch>{{0x9000, 2}}));
}

TEST(WrittenCode, TheStackIsNoCode) {
    // CALL 9000h / RET, with 0x9000 onwards zero: the NOPs there were not
    // given by the file, and the run no longer counts from the first of
    // them, so the return address that it pushed below 0xFD3A, which the
    // NOPs run into, is not listed as made.
    const std::vector<std::uint8_t> code{0xCD, 0x00, 0x90, 0xC9};
    const MtxRun run = run_code_file(code, 0x8000);
    EXPECT_TRUE(run.stack.test(0xFD38) && run.stack.test(0xFD39));
    EXPECT_EQ(run.starts, (std::vector<RanStart>{{0x8000, kFromFile}})) << "nothing counts from 0x9000 on";
    EXPECT_TRUE(find_written_code(run).empty());
}

TEST(WrittenCode, NothingWhenNoWrittenByteRan) {
    const std::vector<std::uint8_t> code{0x3E, 0x07, 0x32, 0x00, 0x90, 0xC9};  // LD A,7 / LD (9000h),A / RET
    EXPECT_TRUE(find_written_code(run_code_file(code, 0x8000)).empty());
}

TEST(WrittenCode, AStretchEndsAtTheTopOfMemory) {
    // LD SP,0C000h / LD HL,0FFFEh / LD (HL),0 / INC HL / LD (HL),0C9h / JP
    // 0FFFEh: NOP and RET in the last two bytes, run there, with the stack
    // away from them.
    const std::vector<std::uint8_t> code{0x31, 0x00, 0xC0, 0x21, 0xFE, 0xFF, 0x36, 0x00,
                                         0x23, 0x36, 0xC9, 0xC3, 0xFE, 0xFF};
    const std::vector<WrittenStretch> found = find_written_code(run_code_file(code, 0x8000));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back().address, 0xFFFE);
    EXPECT_EQ(found.back().length, 2u);
}

}  // namespace
}  // namespace brivel

// The listing of code that ran where the running code moved or made it:
// what one file may show of it.
#include "code/moved_code.h"

#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "mtx/assembled_program.h"
#include "mtx/code_run.h"

namespace brivel {
namespace {

std::string moved_listing(const std::string& name, std::uint32_t& bytes_left, BlankLine blank) {
    const test::AssembledProgram program = test::read_assembled(name, "tests/code/z80");
    const MtxRun run = run_code_file(program.bytes, 0x8000);
    const HeldBytes held[] = {{0x8000, program.bytes}};
    OutputCapture capture;
    list_moved_code(run, held, blank, bytes_left);
    return capture.text();
}

// store_copy moves a routine of 3 bytes to 0x701F and one of 5 to 0x9000.
std::string listed_with(std::uint32_t& bytes_left, BlankLine blank) {
    return moved_listing("store_copy", bytes_left, blank);
}

TEST(MovedCode, NoSectionForUnfilledMemoryAFillOneInstructionOrCodeCopiedOntoItself) {
    std::uint32_t left = kMovedBytesPerFile;
    EXPECT_EQ(moved_listing("junk_copies", left, BlankLine::Before), "");
    EXPECT_EQ(left, kMovedBytesPerFile);
}

TEST(MovedCode, ACopyOverBytesThatAlreadyHoldSomeOfItIsOneStretch) {
    std::uint32_t left = kMovedBytesPerFile;
    const std::string listing = moved_listing("copy_over", left, BlankLine::Before);
    EXPECT_EQ(listing.rfind("\nMoved: 6 bytes from 0x800E run at 0x8020.\n", 0), 0u) << listing;
}

TEST(MovedCode, ACopyTheProgramChangedAfterItRanIsListedAsCopied) {
    std::uint32_t left = kMovedBytesPerFile;
    const std::string listing = moved_listing("changed_copy", left, BlankLine::After);
    EXPECT_EQ(listing.rfind("Moved: 9 bytes from 0x8018 run at 0x9000.\n"
                            "The program changed 2 of these bytes after they ran:\n  0x9005 0x9006\n",
                            0),
              0u)
        << listing;
    EXPECT_NE(listing.find("LD BC,#0000"), std::string::npos) << "the counter as copied, not as the runs left it";
}

TEST(MovedCode, StretchesPastWhatTheFileMayShowAreCountedInOneLine) {
    // Each stretch takes its bytes and one more: 4 for the first, 6 for
    // the second.
    std::uint32_t left = 9;
    const std::string listing = listed_with(left, BlankLine::Before);
    EXPECT_EQ(left, 5u);
    EXPECT_EQ(listing.rfind("\nMoved: 3 bytes from 0x801F run at 0x701F.\n", 0), 0u) << listing;
    EXPECT_EQ(listing.find("0x9000"), std::string::npos) << listing;
    EXPECT_TRUE(listing.ends_with("\nSymbols:\n\n5 more bytes of code moved or made while running are not listed.\n"))
        << listing;
}

TEST(MovedCode, NothingLeftListsNoStretch) {
    std::uint32_t left = 0;
    EXPECT_EQ(listed_with(left, BlankLine::After), "8 more bytes of code moved or made while running are not listed.\n");
}

TEST(MovedCode, BlankLinesAfterEachStretchAsAfterATapeBlock) {
    std::uint32_t left = kMovedBytesPerFile;
    const std::string listing = listed_with(left, BlankLine::After);
    EXPECT_EQ(left, kMovedBytesPerFile - 10);
    EXPECT_EQ(listing.rfind("Moved: 3 bytes from 0x801F run at 0x701F.\n", 0), 0u) << listing;
    EXPECT_NE(listing.find("\nSymbols:\n\nMoved: 5 bytes from 0x8022 run at 0x9000.\n"), std::string::npos) << listing;
    EXPECT_TRUE(listing.ends_with("\nSymbols:\n\n")) << listing;
}

}  // namespace
}  // namespace brivel

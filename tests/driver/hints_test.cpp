// The hints after the header line: a name that says another kind, and a
// SYSTOP that the save's own system variables say otherwise of.
#include "driver/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "driver/run_sequence.h"
#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using namespace test::token;
using test::ByteVector;
using test::MtxBuilder;

std::string listing(const ByteVector& bytes, const FileNaming& naming, std::uint16_t systop = kDefaultSystop) {
    OutputCapture capture;
    InputFile file = input_from_memory(bytes);
    list_file(file, FileType::Mtx, systop, naming);
    return capture.text();
}

MtxBuilder program_saved_with_systop(std::uint16_t systop) {
    return MtxBuilder()
        .name("GAME")
        .machine(test::Machine::Mtx512)
        .systop(systop)
        .basic(test::basic_program({test::basic_line(10, {PRINT, "\"HI\""}), test::basic_line(20, {STOP})}));
}

ByteVector cut(ByteVector bytes, std::size_t size) {
    EXPECT_LT(size, bytes.size());
    bytes.resize(size);
    return bytes;
}

const std::string kHeader = "MTX Filename: GAME            STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n";

TEST(Hints, NameEndingInAnotherKindNamesItsLetter) {
    const ByteVector save = program_saved_with_systop(0xFB4B).mtx();
    const std::string plain = listing(save, {});
    ASSERT_EQ(plain.rfind(kHeader + "Basic:\n\n10 PRINT", 0), 0u) << plain;
    struct Case {
        const char* name;
        bool kind_given;
        const char* hint;  // empty: none
    };
    const Case cases[] = {
        {"game.run", false, "The file's name ends in .run: -r lists it as that kind.\n"},
        {"tapes/GAME.SDX", false, "The file's name ends in .SDX: -x lists it as that kind.\n"},
        {"save.Fdx", false, "The file's name ends in .Fdx: -f lists it as that kind.\n"},
        {".run", false, "The file's name ends in .run: -r lists it as that kind.\n"},
        {"game.run", true, ""},
        {"game.mtx", false, ""},
        {"run", false, ""},
        {"game.runs", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string hint = c.hint;
        const std::string expected = hint.empty() ? plain : kHeader + hint + "\n" + plain.substr(kHeader.size());
        EXPECT_EQ(listing(save, {c.name, c.kind_given}), expected);
    }
}

TEST(Hints, KindHintComesFromTheCommandLineWithoutAKindLetter) {
    const ByteVector save = program_saved_with_systop(0xFB4B).mtx();
    const std::string hint = "The file's name ends in .RUN: -r lists it as that kind.\n";
    EXPECT_NE(test::run_on_bytes({}, save, "GAME.RUN").output.find(kHeader + hint + "\nBasic:"), std::string::npos);
    EXPECT_NE(test::run_on_bytes({"-S"}, save, "GAME.RUN").output.find(kHeader + hint + "\nData Before SYSVARS:"),
              std::string::npos);
    EXPECT_EQ(test::run_on_bytes({"-m"}, save, "GAME.RUN").output.find(hint), std::string::npos);
}

TEST(Hints, SavedSystopThatLetsTheLinesWalkToBastopIsNamed) {
    // Saved with its system variables up to 0xFB60: read up to 0xFB4B, the
    // block ends 21 bytes early and the lines are taken from the wrong
    // bytes; read up to 0xFB60, they walk from BASBOT to BASTOP.
    const ByteVector save = program_saved_with_systop(0xFB60).mtx();
    const std::string misread = listing(save, {});
    EXPECT_EQ(listing(save, {"tapes/game.mtx"}),
              kHeader +
                  "The system variables say SYSTOP is 0xFB60: brivel -s fb60 tapes/game.mtx lists them that way.\n\n" +
                  misread.substr(kHeader.size()));
    // With that SYSTOP the lines are listed, and no hint is given.
    const std::string right = listing(save, {"tapes/game.mtx"}, 0xFB60);
    EXPECT_NE(right.find("SYSTOP: 0xFB60.\n\nBasic:\n\n10 PRINT \"HI\"\n20 STOP \n"), std::string::npos) << right;
    EXPECT_EQ(right.find("The system variables say"), std::string::npos);
}

TEST(Hints, NoSystopHintUnlessTheSavedOneAloneMakesTheLinesWalk) {
    struct Case {
        const char* what;
        ByteVector save;
    };
    const Case cases[] = {
        {"the saved SYSTOP is the one in use", program_saved_with_systop(0xFB4B).mtx()},
        // The variable says 0xFB60, but the block is 0xFB4B long: the lines
        // walk with the SYSTOP in use.
        {"the lines walk with the one in use",
         program_saved_with_systop(0xFB4B).sysvar_word(test::sysvar::SYSTOP, 0xFB60).mtx()},
        // Saved up to 0xFB60, but no program: nothing walks either way.
        {"no lines", MtxBuilder().name("GAME").machine(test::Machine::Mtx512).systop(0xFB60).mtx()},
        {"a file that ends in its block", cut(program_saved_with_systop(0xFB60).mtx(), 18 + 610)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listing(c.save, {"game.mtx"}).find("The system variables say"), std::string::npos);
    }
}

}  // namespace
}  // namespace brivel

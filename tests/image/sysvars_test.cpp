// The system-variable block: the -S listing, the pointers it gives back, and
// blocks that do not cover the variables, where every field is read at its
// own address and a byte the block does not hold reads as zero.
#include "image/sysvars.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/output.h"
#include "fixture/mtx_builder.h"
#include "support/run_capture.h"
#include "support/stage_run.h"

namespace brivel {
namespace {

using test::ByteVector;
using test::MtxBuilder;
namespace sysvar = test::sysvar;

using SysvarRun = test::StageRun;

// Lists a block that the file holds followed by after, which belongs to the
// next region: no byte of it may show up in the listing (as an EE cell).
SysvarRun run_sysvars(const ByteVector& block, std::uint16_t image_start, std::uint16_t systop, bool show,
                      const ByteVector& after = ByteVector(64, 0xEE)) {
    ByteVector bytes = block;
    test::append(bytes, after);
    Options with;
    with.show_sysvars = show;
    auto place = [&](ImageWalk& walk) {
        walk.address = image_start;
        walk.systop = systop;
    };
    return test::run_stage(bytes, with, place, list_sysvars);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line that holds the first occurrence of start, or "" when none does.
std::string line_starting(const std::string& text, const std::string& start) {
    for (const std::string& line : lines_of(text)) {
        if (line.rfind(start, 0) == 0) return line;
    }
    return "";
}

// A block from 0xF8F2 to 0xFB4B, byte k holding k modulo 256, with the seven
// pointers set to values that tell them apart.
MtxBuilder standard_image() {
    return MtxBuilder()
        .patterned_block()
        .sysvar_word(sysvar::VARNAM, 0xC000)
        .sysvar_word(sysvar::VALBOT, 0xC00A)
        .sysvar_word(sysvar::CALCBOT, 0xC014)
        .sysvar_word(sysvar::NBTOP, 0x4200)
        .sysvar_word(sysvar::BASTOP, 0x4123)
        .sysvar_word(sysvar::BASBOT, 0x4000)
        .sysvar_word(sysvar::ARRTOP, 0x0300);
}

void expect_standard_pointers(const SysvarPointers& p) {
    EXPECT_EQ(p.basbot, 0x4000);
    EXPECT_EQ(p.bastop, 0x4123);
    EXPECT_EQ(p.nbtop, 0x4200);
    EXPECT_EQ(p.varnam, 0xC000);
    EXPECT_EQ(p.valbot, 0xC00A);
    EXPECT_EQ(p.calcbot, 0xC014);
    EXPECT_EQ(p.arrtop, 0x0300);
}

TEST(Sysvars, StandardBlockListsEveryFieldAndDumpAsTheMtxLaysThemOut) {
    ByteVector block = standard_image().sysvar_block();
    ASSERT_EQ(block.size(), 601u);
    SysvarRun run = run_sysvars(block, 0xF8F2, 0xFB4B, true);

    const std::vector<std::string> expected = {
        "Data Before SYSVARS:",
        "\t",
        "0xF8F2 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \t................",
        "0xF902 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F \t................",
        "0xF912 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F \t !\"#$%&'()*+,-./",
        "0xF922 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F \t0123456789:;<=>?",
        "0xF932 40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F \t@ABCDEFGHIJKLMNO",
        "0xF942 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F \tPQRSTUVWXYZ[\\]^_",
        "0xF952 60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F \t`abcdefghijklmno",
        "0xF962 70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F \tpqrstuvwxyz{|}~.",
        "0xF972 80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F \t................",
        "0xF982 90 91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F \t................",
        "0xF992 A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF \t................",
        "0xF9A2 B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF \t................",
        "0xF9B2 C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF \t................",
        "0xF9C2 D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF \t................",
        "0xF9D2 E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF \t................",
        "0xF9E2 F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF \t................",
        "0xF9F2 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \t................",
        "0xFA02 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F \t................",
        "0xFA12 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F \t !\"#$%&'()*+,-./",
        "0xFA22 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F \t0123456789:;<=>?",
        "0xFA32 40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F \t@ABCDEFGHIJKLMNO",
        "0xFA42 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F \tPQRSTUVWXYZ[\\]^_",
        "",
        "CTRBADR:",
        "\t",
        "0xFA52 60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F \t`abcdefghijklmno",
        "0xFA62 70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F \tpqrstuvwxyz{|}~.",
        "0xFA72 80 81 82 83 84 85 86 87                         \t........        ",
        "",
        "0xFA7A LSTPG:   88\t\t; Number of 32kb pages -1",
        "0xFA7B VARNAM:  C000\t\t; Bottom of variable names (Normally 0xC000)",
        "0xFA7D VALBOT:  C00A\t\t; Bottom of variable values (Normally 0xC001)",
        "0xFA7F CALCBOT: C014\t\t; Bottom of calculator stack (Normally 0xC001)",
        "0xFA81 CALCST:  908F\t\t; Top of calculator stack (Normally 0xC001)",
        "0xFA83 KBDBUF:  9291\t\t; Addr of keyboard buffer (Normally 0xFB4B)",
        "0xFA85 USYNT:   93 94 95 96     ; USER cmd word syntax bytes",
        "0xFA89 USER:    97 98 99        ; USER cmd word jump sv_address",
        "0xFA8C 0xFA8C:  9A 9B 9C        ; Unused",
        "0xFA8F IOPL:    9D\t\t; List Device",
        "0xFA90 REALBY:  9E\t\t; PANEL breakpoint byte",
        "0xFA91 KBFLAG:  9F\t\t; Key Lock statuses",
        "                                ; (2:Numlock,5:Scroll Lock,7:capslock)",
        "0xFA92 STKLIM:  F8F2\t\t; Top of free space (Normally 0xF8F2)",
        "0xFA94 SYSTOP:  FB4B\t\t; Top of sysvars to save (Normally 0xFB4B)",
        "0xFA96 SSTACK:  A5A4\t\t; Addr of machine stack (Z80 stack pointer)",
        "0xFA98 USERINT: A6 A7 A8        ; Jump sv_addr used by user interrupt routine",
        "                                ; (See INTFFF (0xFD5E))",
        "0xFA9B NODLOC:  A9 AA AB        ; Jump sv_addr used for NODE expansion",
        "0xFA9E FEXPAND: AC AD AE        ; Jump sv_addr used for PANEL expansion",
        "0xFAA1 USERNOD  AF B0 B1        ; Jump sv_addr used for Noddy expansion",
        "0xFAA4 NBTOP:   4200\t\t; Top of Noddy",
        "0xFAA6 IOPL:    B4\t\t; Top of Noddy page",
        "0xFAA7 BASTOP:  4123\t\t; Top of current Basic",
        "0xFAA9 BASTPG:  B7\t\t; Top of current Basic page",
        "0xFAAA BASBOT:  4000\t\t; Bottom of Basic",
        "",
        "BASTOP:",
        "\t",
        "0xFAAC BA BB BC BD BE BF C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 \t................",
        "0xFABC CA CB CC CD CE CF D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 \t................",
        "",
        "0xFACC ARRTOP:  0300\t\t; Top of arrays",
        "0xFACE ARRTPG:  DC\t\t; Top of arrays page",
        "0xFACF BASELIN: DEDD\t\t; Current line being executed",
        "0xFAD1 BASLNP:  DF\t\t; Page Current line resides in",
        "0xFAD2 PAGE:    E0\t\t; Current page configuration",
        "0xFAD3 CRNTPG:  E1\t\t; Current Basic page",
        "0xFAD4 PGN1:    E2\t\t; Temp variable used by BASIC",
        "0xFAD5 PGN2:    E3\t\t; Temp variable used by BASIC",
        "0xFAD6 PGTOP:   E5E4\t\t; Address of top of current page",
        "",
        "GOSTACK:",
        "\t",
        "0xFAD8 E6 E7 E8 E9 EA EB EC ED EE EF F0 F1 F2 F3 F4 F5 \t................",
        "0xFAE8 F6 F7 F8 F9 FA FB FC FD FE FF 00 01 02 03 04 05 \t................",
        "0xFAF8 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 \t................",
        "0xFB08 16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 \t.......... !\"#$%",
        "0xFB18 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 \t&'()*+,-./012345",
        "0xFB28 36 37 38 39 3A 3B 3C 3D 3E 3F 40 41 42 43 44 45 \t6789:;<=>?@ABCDE",
        "0xFB38 46 47 48 49 4A 4B 4C 4D 4E                      \tFGHIJKLMN       ",
        "",
        "0xFB41 GOPTR:   504F\t\t; Addr to return to after GOSUB",
        "0xFB43 GOSNUM:  5251\t\t; No of nexted GOSUBs",
        "0xFB45 CTYLST:  53\t\t; Keyboard Configuration",
        "0xFB46 DATAAD:  5554\t\t; Data pointer",
        "0xFB48 DATAPG:  56\t\t; Data pointer page",
        "0xFB49 DESAVE:  5857\t\t; Addr in BASIC when saved",
        "",
        "Data After SYSVARS:",
        "",
    };
    std::vector<std::string> got = lines_of(run.text);
    for (std::size_t i = 0; i < expected.size() && i < got.size(); ++i) {
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(run.text.back(), '\n');
    expect_standard_pointers(run.pointers);
    EXPECT_EQ(run.position, 601u);
}

TEST(Sysvars, WithoutShowSysvarsPrintsNothingButGivesBackThePointers) {
    SysvarRun run = run_sysvars(standard_image().sysvar_block(), 0xF8F2, 0xFB4B, false);
    EXPECT_EQ(run.text, "");
    expect_standard_pointers(run.pointers);
    EXPECT_EQ(run.position, 601u);
}

TEST(Sysvars, FlushesOnceTheBlockIsListed) {
    ByteVector bytes = standard_image().sysvar_block();
    test::ScopedOptions scoped({});
    OutputCapture capture;
    InputFile file = input_from_memory(bytes);
    ImageWalk walk(file);
    walk.address = 0xF8F2;
    walk.systop = 0xFB4B;
    list_sysvars(walk);
    // The five dumps flush at their ends; the block's own flush comes last.
    EXPECT_EQ(capture.flushes(), 6);
}

TEST(Sysvars, WordFieldGivesBackItsValueLowByteFirst) {
    ByteVector block = MtxBuilder().sysvar_byte(0xFA7B, 0x00).sysvar_byte(0xFA7C, 0xC0).sysvar_block();
    SysvarRun run = run_sysvars(block, 0xF8F2, 0xFB4B, true);
    EXPECT_EQ(line_starting(run.text, "0xFA7B"),
              "0xFA7B VARNAM:  C000\t\t; Bottom of variable names (Normally 0xC000)");
    EXPECT_EQ(run.pointers.varnam, 0xC000);
}

TEST(Sysvars, LstpgIsGivenBackWithTheRegionPointers) {
    ByteVector block = MtxBuilder().sysvar_byte(test::sysvar::LSTPG, 0x03).sysvar_block();
    EXPECT_EQ(run_sysvars(block, 0xF8F2, 0xFB4B, false).pointers.lstpg, 3);
}

TEST(Sysvars, BlockStartingAtTheVariablesHasAnEmptyDumpBefore) {
    ByteVector block = standard_image().image_start(0xFA52).sysvar_block();
    ASSERT_EQ(block.size(), 0xF9u);
    SysvarRun run = run_sysvars(block, 0xFA52, 0xFB4B, true);
    EXPECT_EQ(run.text.rfind("Data Before SYSVARS:\n\nCTRBADR:\n\t\n0xFA52 ", 0), 0u) << run.text;
    expect_standard_pointers(run.pointers);
    EXPECT_EQ(run.position, 0xF9u);
}

TEST(Sysvars, DumpAfterShowsTheBytesUpToTheSavedSystop) {
    ByteVector block = standard_image().systop(0xFB60).sysvar_block();
    ASSERT_EQ(block.size(), 622u);
    SysvarRun run = run_sysvars(block, 0xF8F2, 0xFB60, true);
    // Block index 0x259 holds 0x59, and so on up to 0x5F at 0xFB5F.
    const std::string after =
        "\nData After SYSVARS:\n\t\n"
        "0xFB4B 59 5A 5B 5C 5D 5E 5F 60 61 62 63 64 65 66 67 68 \tYZ[\\]^_`abcdefgh\n"
        "0xFB5B 69 6A 6B 6C 6D                                  \tijklm           \n\n";
    ASSERT_GE(run.text.size(), after.size());
    EXPECT_EQ(run.text.substr(run.text.size() - after.size()), after);
    EXPECT_EQ(run.position, 622u);
}

// Blocks that do not reach from 0xFA52 to 0xFB4A, or whose SYSTOP field lies
// outside 0xFB4B..systop. The 0xEE bytes that follow the block in the file
// belong to the BASIC program and must never be listed.
struct MalformedBlock {
    const char* name;
    std::uint16_t image_start;
    std::uint16_t systop;
    std::uint16_t systop_field;
    const char* before;  // the "Data Before SYSVARS:" dump
    const char* after;   // the "\nData After SYSVARS:" dump
    std::vector<std::pair<const char*, const char*>> lines;  // field lines, by their start
};

void PrintTo(const MalformedBlock& block, std::ostream* out) { *out << block.name; }

class SysvarsMalformed : public ::testing::TestWithParam<MalformedBlock> {};

TEST_P(SysvarsMalformed, ReadsNoByteOutsideTheBlock) {
    const MalformedBlock& c = GetParam();
    ByteVector block = MtxBuilder()
                           .image_start(c.image_start)
                           .systop(c.systop)
                           .sysvar_word(sysvar::SYSTOP, c.systop_field)
                           .sysvar_word(sysvar::BASBOT, 0x4000)
                           .sysvar_word(sysvar::ARRTOP, 0x0300)
                           .sysvar_word(0xFB49, 0x1234)  // DESAVE
                           .sysvar_block();
    ASSERT_EQ(block.size(), static_cast<std::uint16_t>(c.systop - c.image_start));
    SysvarRun run = run_sysvars(block, c.image_start, c.systop, true);

    EXPECT_EQ(run.position, block.size());
    EXPECT_EQ(run.text.find(" EE "), std::string::npos) << run.text;
    EXPECT_EQ(run.text.rfind(c.before, 0), 0u) << run.text;
    std::string after = c.after;
    ASSERT_GE(run.text.size(), after.size());
    EXPECT_EQ(run.text.substr(run.text.size() - after.size()), after) << run.text;
    for (const auto& [start, line] : c.lines) EXPECT_EQ(line_starting(run.text, start), line);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SysvarsMalformed,
    ::testing::Values(
        // Starts above 0xFA52: the variables below 0xFAB0 read as zero, the
        // ones the block holds keep their values; nothing comes before.
        MalformedBlock{"StartsAboveTheVariables", 0xFAB0, 0xFB4B, 0xFB4B,
                       "Data Before SYSVARS:\n\nCTRBADR:\n\t\n"
                       "0xFA52 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \t................\n",
                       "\nData After SYSVARS:\n\n",
                       {{"0xFAAA", "0xFAAA BASBOT:  0000\t\t; Bottom of Basic"},
                        {"0xFA94", "0xFA94 SYSTOP:  0000\t\t; Top of sysvars to save (Normally 0xFB4B)"},
                        {"0xFACC", "0xFACC ARRTOP:  0300\t\t; Top of arrays"},
                        {"0xFB49", "0xFB49 DESAVE:  1234\t\t; Addr in BASIC when saved"}}},
        // Ends below 0xFB4B: the variables from 0xFB00 on read as zero and
        // the saved SYSTOP lies beyond the block, so nothing comes after.
        MalformedBlock{"EndsBelowTheEndOfTheVariables", 0xF8F2, 0xFB00, 0xFB60,
                       "Data Before SYSVARS:\n\t\n0xF8F2 ",
                       "\nData After SYSVARS:\n\n",
                       {{"0xFAAA", "0xFAAA BASBOT:  4000\t\t; Bottom of Basic"},
                        {"0xFB38", "0xFB38 00 00 00 00 00 00 00 00 00                      \t.........       "},
                        {"0xFB49", "0xFB49 DESAVE:  0000\t\t; Addr in BASIC when saved"}}},
        // Ends before the variables begin: the dump before stops with the
        // block, and every variable reads as zero.
        MalformedBlock{"EndsBeforeTheVariables", 0xF8F2, 0xF8F6, 0xFB4B,
                       "Data Before SYSVARS:\n\t\n"
                       "0xF8F2 00 00 00 00                                     \t....            \n\n"
                       "CTRBADR:\n",
                       "\nData After SYSVARS:\n\n",
                       {{"0xFAAA", "0xFAAA BASBOT:  0000\t\t; Bottom of Basic"}}},
        // The saved SYSTOP above the block's end: the dump after stops at
        // the end of the block.
        MalformedBlock{"SavedSystopBeyondTheBlock", 0xF8F2, 0xFB4B, 0xFB60,
                       "Data Before SYSVARS:\n\t\n0xF8F2 ",
                       "\nData After SYSVARS:\n\n",
                       {{"0xFB49", "0xFB49 DESAVE:  1234\t\t; Addr in BASIC when saved"}}},
        // The saved SYSTOP below 0xFB4B: the stretch from 0xFB4B up to it
        // wraps round memory, so it shows all the block holds from 0xFB4B.
        MalformedBlock{"SavedSystopBelowTheEndOfTheVariables", 0xF8F2, 0xFB50, 0xFB00,
                       "Data Before SYSVARS:\n\t\n0xF8F2 ",
                       "\nData After SYSVARS:\n\t\n"
                       "0xFB4B 00 00 00 00 00                                  \t.....           \n\n",
                       {{"0xFA94", "0xFA94 SYSTOP:  FB00\t\t; Top of sysvars to save (Normally 0xFB4B)"}}},
        // An empty block: every field reads as zero.
        MalformedBlock{"EmptyBlock", 0xFA52, 0xFA52, 0xFB4B,
                       "Data Before SYSVARS:\n\nCTRBADR:\n\t\n0xFA52 00 00 ",
                       "\nData After SYSVARS:\n\n",
                       {{"0xFAAA", "0xFAAA BASBOT:  0000\t\t; Bottom of Basic"},
                        {"0xFACC", "0xFACC ARRTOP:  0000\t\t; Top of arrays"}}}),
    [](const ::testing::TestParamInfo<MalformedBlock>& info) { return std::string(info.param.name); });

TEST(Sysvars, BlockStartingAboveTheVariablesGivesBackOnlyWhatItHolds) {
    // Saved from an MTX512, but LSTPG (0xFA7A) lies below the block: it
    // reads as 0, as if from an MTX500.
    ByteVector block = standard_image().machine(test::Machine::Mtx512).image_start(0xFAB0).sysvar_block();
    SysvarRun run = run_sysvars(block, 0xFAB0, 0xFB4B, false);
    EXPECT_EQ(run.pointers.lstpg, 0);
    EXPECT_EQ(run.pointers.basbot, 0);
    EXPECT_EQ(run.pointers.bastop, 0);
    EXPECT_EQ(run.pointers.nbtop, 0);
    EXPECT_EQ(run.pointers.varnam, 0);
    EXPECT_EQ(run.pointers.valbot, 0);
    EXPECT_EQ(run.pointers.calcbot, 0);
    EXPECT_EQ(run.pointers.arrtop, 0x0300);
}

// A block from 0xFB00 that wraps round the top of memory to 0xFA60 holds the
// first variable bytes at the top of its buffer: they are read from there,
// the ones it stops short of read as zero.
TEST(Sysvars, BlockWrappingRoundMemoryReadsEachFieldAtItsOwnAddress) {
    MtxBuilder image = MtxBuilder().image_start(0xFB00).systop(0xFA60).sysvar_word(0xFA52, 0x4241);
    ByteVector block = image.sysvar_block();
    ASSERT_EQ(block.size(), 0xFF60u);
    SysvarRun run = run_sysvars(block, 0xFB00, 0xFA60, true);
    EXPECT_EQ(line_starting(run.text, "0xFA52"),
              "0xFA52 41 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \tAB..............");
    EXPECT_EQ(line_starting(run.text, "0xFA62"),
              "0xFA62 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 \t................");
    EXPECT_EQ(run.pointers.basbot, 0);
    EXPECT_EQ(run.text.rfind("Data Before SYSVARS:\n\nCTRBADR:", 0), 0u);
    EXPECT_EQ(run.text.find(" EE "), std::string::npos);
    EXPECT_EQ(run.position, 0xFF60u);
}

}  // namespace
}  // namespace brivel

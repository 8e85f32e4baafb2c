// The committed example must be what the generator writes now, and must
// list as the program it holds.
#include "fixture/demo_example.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "support/run_capture.h"

namespace brivel {
namespace {

const std::string kExamples = std::string(BRIVEL_SOURCE_DIR) + "/examples/";
const std::string kExamplePath = kExamples + "demo.mtx";

TEST(DemoExample, CommittedFilesMatchTheGenerator) {
    const std::pair<const char*, test::ByteVector> files[] = {
        {"demo.mtx", test::demo::demo_mtx()},
        {"demo.sdx", test::demo::demo_sdx()},
        {"demo.run", test::demo::demo_run()},
        {"loader.mtx", test::demo::demo_loader_mtx(std::string(BRIVEL_SOURCE_DIR) + "/tests/tape/z80")},
    };
    for (const auto& [name, bytes] : files) {
        std::ifstream in(kExamples + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        test::ByteVector committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(committed == bytes) << "examples/" << name
                                        << " is out of date: rebuild brivel_make_example and run it on examples/";
    }
}

TEST(DemoExample, SdxListsAsTheTapeDoesWithoutItsHeaderLine) {
    const std::string tape = test::run_with_args({kExamplePath}).output;
    const std::string image = test::run_with_args({"-x", kExamples + "demo.sdx"}).output;
    const std::string header = "MTX Filename: DEMO            STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n";
    ASSERT_NE(tape.find(header), std::string::npos);
    EXPECT_EQ(image.substr(image.find(".\n\n") + 3), tape.substr(tape.find(header) + header.size()));
}

TEST(DemoExample, RunFileListsAsItsDumpAndAsZ80Code) {
    const std::string path = kExamples + "demo.run";
    EXPECT_EQ(test::run_with_args({"-r", path}).output,
              "brivel v0.4. Options: -r. File " + path + ".\n\n"
              "Code Base: 0x8000. Code Length: 0x0017.\n\n"
              "Remaining File Dump:\n\t\n"
              "0x8000 21 12 80 06 05 7E CD 0F 80 23 10 F9 C3 00 C0 D3 \t!....~...#......\n"
              "0x8010 01 C9 48 45 4C 4C 4F                            \t..HELLO         \n\n\n");
    const std::string code = test::run_with_args({"-rD", path}).output;
    EXPECT_NE(code.find("0x8005  7E          L8005:   LD A,(HL)      "), std::string::npos) << code;
    EXPECT_NE(code.find("0x800A  10 F9                DJNZ L8005     "), std::string::npos) << code;
    EXPECT_TRUE(code.ends_with("\nSymbols:\nL8005         8005  L800F         800F  \n")) << code;
}

// The README's -T example is what brivel lists for examples/loader.mtx:
// every line of it but those that mark lines left out.
TEST(DemoExample, TheReadmesWholeTapeExampleIsWhatTheLoaderTapeLists) {
    std::ifstream in(std::string(BRIVEL_SOURCE_DIR) + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = readme.find("./build/brivel -T examples/loader.mtx");
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = readme.find("```\n", at) + 4;
    const std::string example = readme.substr(from, readme.find("```", from) - from);
    const std::string listing = test::run_with_args({"-T", kExamples + "loader.mtx"}).output;
    std::size_t searched = 0;
    std::size_t start = 0;
    while (start < example.size()) {
        const std::size_t end = example.find('\n', start);
        const std::string line = example.substr(start, end - start + 1);
        start = end + 1;
        if (line == "...\n") continue;
        const std::size_t found = listing.find(line, searched);
        ASSERT_NE(found, std::string::npos) << "not in the listing, in this order: " << line << listing;
        searched = found + line.size();
    }
}

TEST(DemoExample, GeneratorGivesTheSameBytesEveryTime) {
    EXPECT_EQ(test::demo::demo_mtx(), test::demo::demo_mtx());
}

TEST(DemoExample, ListsTheProgramAsItWasTyped) {
    test::RunResult result = test::run_with_args({kExamplePath});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("MTX Filename: DEMO            STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Basic:\n\n"
                                 "10 REM SQUARES, AND A SUBROUTINE HALF WAY\n"
                                 "20 CLS \n"
                                 "30 LET T=0\n"
                                 "40 FOR I=1 TO 10\n"
                                 "50 LET T=T+I*I\n"
                                 "60 PRINT I;\" SQUARED IS \";I*I\n"
                                 "70 IF I=5 THEN GOSUB 200\n"
                                 "80 NEXT I\n"
                                 "90 PRINT \"SUM OF SQUARES \";T\n"
                                 "100 STOP \n"
                                 "200 PRINT \"HALF WAY THERE\"\n"
                                 "210 RETURN \n"),
              std::string::npos)
        << result.output;
}

TEST(DemoExample, ListsTheAssemBlockOfLine300) {
    test::RunResult result = test::run_with_args({kExamplePath});
    EXPECT_NE(result.output.find("210 RETURN \n"
                                 "300 ASSEM \n"
                                 "CODE\n\n"
                                 "0x40C2  21 D3 40    START:   LD HL,MSG             ;print  the   message        \n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("0x40D1  18 0B                JR DONE      "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\nSymbols:\n"
                                 "START         40C2  LOOP          40C7  MSG           40D3  TABLE         40D6  \n"
                                 "BUF           40D8  DONE          40DE  \n"),
              std::string::npos)
        << result.output;
}

TEST(DemoExample, ListsItsNoddyPageVariablesAndTrailingBytes) {
    test::RunResult result = test::run_with_args({kExamplePath});
    const std::string rule(39, '-');
    EXPECT_NE(result.output.find("BUF           40D8  DONE          40DE  \n"
                                 "Noddy:\n"
                                 "NOTES\n" +
                                 rule +
                                 "\nSQUARES OF 1 TO 10 AND THEIR SUM.      "
                                 "\nLINE 200 IS A SUBROUTINE.              "
                                 "\nSAVED WITH THE VARIABLES OF A RUN.\n" +
                                 rule + "\n\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Basic Variables:\n"
                                 "0xC000 LET T= 385.000000000 (0x00 0x00 0x80 0x40 0x89)\n"
                                 "0xC001 LET I= 11.000000000 (0x00 0x00 0x00 0x30 0x84)\n"
                                 "0xC002 LET NAME$=\"MEMOTECH MTX500\" (0xE8 0x01 0x00 0x0F 0x00)\n"
                                 "0xC006 DIM GRID(2,3) (0xF9 0x01 0x00 0x02 0x00)\n"
                                 "          LET GRID(1,1)= 1.000000000\n"
                                 "          LET GRID(1,2)= 0.500000000\n"
                                 "          LET GRID(2,1)=-2.000000000\n"
                                 "          LET GRID(2,3)= 100.000000000\n"
                                 "0xC00A DIM COLOUR$(3,6) (0x1B 0x02 0x00 0x02 0x00)\n"
                                 "          LET COLOUR$(1)=\"RED\"\n"
                                 "          LET COLOUR$(3)=\"BLUE\"\n"
                                 "0xC010 LET RATE= 0.100000000 (0xCD 0xCC 0xCC 0x4C 0x7D)\n"
                                 "Remaining File Dump:\n\t\n"
                                 "0x0000 4D 54 58 00 C3 00 40 FF 20 21                   \tMTX...@. !      \n\n\n"),
              std::string::npos)
        << result.output;
}

}  // namespace
}  // namespace brivel

// The committed example must be what the generator writes now, and must
// list as the program it holds.
#include "fixture/demo_example.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/run_capture.h"

namespace brivel {
namespace {

const std::string kExamplePath = std::string(BRIVEL_SOURCE_DIR) + "/examples/demo.mtx";

TEST(DemoExample, CommittedFileMatchesTheGenerator) {
    std::ifstream in(kExamplePath, std::ios::binary);
    ASSERT_TRUE(in) << kExamplePath;
    test::ByteVector committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(committed == test::demo::demo_mtx())
        << "examples/demo.mtx is out of date: rebuild brivel_make_example and run it on examples/";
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

}  // namespace
}  // namespace brivel

// The option scan: one cluster in the first argument, s taking the next
// unused argument and passing over the letter after it.
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/output.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

const std::string kUsage =
    "Usage: brivel [-mrxf] [-s <systop addr override>] <file>\n"
    "-s: Override SYSTOP, usually 0xfb4b. Determines last byte of sysvars.\n"
    "-m: file is a type .mtx.      -r: file is a type .run.\n"
    "-x: file is a type .sdx.      -f: file is a type .fdx.\n"
    "-S: Show System Variables.    -B: Show Basic Debugging.\n"
    "-L: Show Symbol Debugging.    -A: Show Array Debugging.\n"
    "-V: Show Variables Debugging. -N: Show Noddy Debugging.\n"
    "-a: basic len using ARRTOP.\n"
    "\n";

CommandLine scan(std::vector<std::string> args) {
    std::vector<const char*> argv{"brivel"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return scan_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(Usage, NineStringsEndingInTheVersionLine) {
    OutputCapture capture;
    print_usage();
    const std::string& text = capture.text();
    ASSERT_EQ(text.substr(0, kUsage.size()), kUsage);
    std::string credit = text.substr(kUsage.size());
    EXPECT_EQ(std::count(credit.begin(), credit.end(), '\n'), 1);
    EXPECT_TRUE(credit.ends_with("Version 0.4\n")) << credit;
}

TEST(Usage, SecondDescriptionStartsInColumn31) {
    for (const char* line : {"-m: file is a type .mtx.      -r", "-V: Show Variables Debugging. -N"}) {
        EXPECT_EQ(std::string(line).rfind('-'), 30u);
    }
}

struct ScanCase {
    std::vector<std::string> args;
    bool usage;
    FileType type;
    std::uint16_t systop;
    std::string file;
};

class OptionScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(OptionScan, GivesKindSystopAndFile) {
    const ScanCase& c = GetParam();
    CommandLine line = scan(c.args);
    EXPECT_EQ(line.show_usage, c.usage);
    if (c.usage) return;
    EXPECT_EQ(line.file_type, c.type);
    EXPECT_EQ(line.systop, c.systop);
    EXPECT_EQ(line.file_name, c.file);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionScan,
    ::testing::Values(
        ScanCase{{}, true, FileType::Mtx, 0, ""},
        ScanCase{{"game.mtx"}, false, FileType::Mtx, 0xFB4B, "game.mtx"},
        ScanCase{{"-S", "game.mtx"}, false, FileType::Mtx, 0xFB4B, "game.mtx"},
        ScanCase{{"-", "game.mtx"}, false, FileType::Mtx, 0xFB4B, "game.mtx"},
        ScanCase{{"-Sh", "game.mtx"}, true, FileType::Mtx, 0, ""},
        ScanCase{{"-s", "fb00", "game.mtx"}, false, FileType::Mtx, 0xFB00, "game.mtx"},
        ScanCase{{"-s", "1fb00", "game.mtx"}, false, FileType::Mtx, 0xFB00, "game.mtx"},
        ScanCase{{"-s", "0XFB10", "game.mtx"}, false, FileType::Mtx, 0xFB10, "game.mtx"},
        ScanCase{{"-s", "  fb20zz", "game.mtx"}, false, FileType::Mtx, 0xFB20, "game.mtx"},
        ScanCase{{"-s", "zz", "game.mtx"}, false, FileType::Mtx, 0xFB4B, "game.mtx"},
        ScanCase{{"-s", "-1", "game.mtx"}, false, FileType::Mtx, 0xFFFF, "game.mtx"},
        ScanCase{{"-sx", "fb4b", "game.sdx"}, false, FileType::Mtx, 0xFB4B, "game.sdx"},
        ScanCase{{"-xs", "fb00", "game.sdx"}, false, FileType::Sdx, 0xFB00, "game.sdx"},
        ScanCase{{"-ss", "fb00", "game.mtx"}, false, FileType::Mtx, 0xFB00, "game.mtx"},
        ScanCase{{"-sSs", "fb00", "fb10", "game.mtx"}, false, FileType::Mtx, 0xFB10, "game.mtx"},
        ScanCase{{"-mrf", "game.mtx"}, false, FileType::Fdx, 0xFB4B, "game.mtx"},
        ScanCase{{"-r", "code.run", "ignored"}, false, FileType::Run, 0xFB4B, "code.run"},
        ScanCase{{"-S", "-B", "game.mtx"}, false, FileType::Mtx, 0xFB4B, "-B"},
        // No argument left for the file name or for the value of an s.
        ScanCase{{"-S"}, true, FileType::Mtx, 0, ""},
        ScanCase{{"-s"}, true, FileType::Mtx, 0, ""},
        ScanCase{{"-s", "fb00"}, true, FileType::Mtx, 0, ""}));

TEST(OptionScan, LettersSwitchOnTheirFlags) {
    CommandLine line = scan({"-SBLNAVaDTX", "game.mtx"});
    EXPECT_TRUE(line.options.show_sysvars && line.options.basic_debug && line.options.symbol_debug &&
                line.options.noddy_debug && line.options.array_debug && line.options.variables_debug &&
                line.options.basic_len_arrtop && line.options.disassemble_code && line.options.whole_tape &&
                line.options.take_apart);
    CommandLine plain = scan({"-m", "game.mtx"});
    EXPECT_FALSE(plain.options.show_sysvars || plain.options.basic_debug || plain.options.basic_len_arrtop ||
                 plain.options.disassemble_code || plain.options.whole_tape || plain.options.take_apart);
}

TEST(OptionScan, TheLetterAfterSIsNotInterpreted) {
    // Without the skip, the q would be an unknown option.
    CommandLine line = scan({"-sqS", "fb00", "game.mtx"});
    EXPECT_FALSE(line.show_usage);
    EXPECT_TRUE(line.options.show_sysvars);
}

TEST(CommandLineRun, UsageCasesEndWithStatusZeroAndOpenNothing) {
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"-Sh", "nosuch.mtx"}, {"-S"}}) {
        test::RunResult run = test::run_with_args(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output.substr(0, kUsage.size()), kUsage);
        EXPECT_EQ(run.output.find("Could not open"), std::string::npos);
    }
}

TEST(CommandLineRun, UnknownOptionNamesItsCharacterBeforeTheUsage) {
    test::RunResult run = test::run_with_args({"-Sq", "nosuch.mtx"});
    EXPECT_EQ(run.status, 0);
    std::string expected = "Unknown option - 'q'\n" + kUsage;
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
}

// The version as the project declares it, read from the build's own file.
std::string declared_version() {
    std::ifstream in(std::string(BRIVEL_SOURCE_DIR) + "/CMakeLists.txt");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(project\(brivel VERSION ([0-9.]+))"))) return "?";
    return match[1];
}

TEST(CommandLineRun, HelpAndVersionAreWholeFirstArguments) {
    const std::string version = declared_version();
    ASSERT_NE(version, "?");
    const std::string usage = kUsage + "brivel lists the files of the Memotech MTX as text. Version " + version + "\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string output;
    };
    const Case cases[] = {
        {{"--help"}, 0, usage},
        {{"--help", "nosuch.mtx"}, 0, usage},
        {{"--version"}, 0, "brivel " + version + "\n"},
        {{"--version", "nosuch.mtx"}, 0, "brivel " + version + "\n"},
        // Anything else after "--" is a cluster whose first letter is '-'.
        {{"--helpx", "nosuch.mtx"}, 0, "Unknown option - '-'\n" + usage},
        {{"--versio", "nosuch.mtx"}, 0, "Unknown option - '-'\n" + usage},
        {{"--", "nosuch.mtx"}, 0, "Unknown option - '-'\n" + usage},
        {{"-h", "--version"}, 0, usage},
        // Only the first argument can hold options.
        {{"nosuch.mtx", "--help"}, -1, "brivel: Could not open file - 'nosuch.mtx'.\n"},
        {{"-S", "--version"}, -1, "brivel: Could not open file - '--version'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        test::RunResult run = test::run_with_args(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
    }
}

TEST(CommandLineRun, FileThatCannotBeOpenedGivesStatusMinusOneAndNoBanner) {
    test::RunResult run = test::run_with_args({"nosuch.mtx"});
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.output, "brivel: Could not open file - 'nosuch.mtx'.\n");
}

TEST(CommandLineRun, DirectoryIsNotAFileToList) {
    test::TempDir dir;
    test::RunResult run = test::run_with_args({dir.path("")});
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.output, "brivel: Could not open file - '" + dir.path("") + "'.\n");
}

TEST(CommandLineRun, BannerShowsTheOptionArgumentOnlyWhenItHoldsOptions) {
    EXPECT_EQ(test::run_on_bytes({"-f"}, {}, "game.mtx").output, "brivel v0.4. Options: -f. File game.mtx.\n\n");
    EXPECT_EQ(test::run_on_bytes({"-"}, {}, "game.mtx").output.substr(0, 41),
              "brivel v0.4. Options: -. File game.mtx.\n\n");
    EXPECT_EQ(test::run_on_bytes({}, {0xFF}, "game.mtx").output.substr(0, 40),
              "brivel v0.4. Options: . File game.mtx.\n\n");
}

}  // namespace
}  // namespace brivel

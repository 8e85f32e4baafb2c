// The built program with its standard output on a terminal, a pipe, a file,
// a full device, a closed descriptor and a reader that goes away early.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "fixture/noddy_pages.h"
#include "fixture/variable_area.h"
#include "support/child_process.h"
#include "support/run_capture.h"
#include "support/stream_feeder.h"

namespace brivel::test {
namespace {

// A file name as an archive might hand it over: an OSC that retitles the
// terminal (ESC ] ... BEL) and a C1 CSI that clears the screen.
const std::string kHostileName = "game\x1B]0;pwned\x07\x9B" "2J.fdx";

ChildResult run(const std::vector<std::string>& args, StdoutTarget target, bool ignore_sigpipe = false) {
    ChildOptions how;
    how.target = target;
    how.ignore_sigpipe = ignore_sigpipe;
    return run_child(BRIVEL_EXECUTABLE, args, how);
}

// A .run file of 65535 code bytes: about 300 KB of dump, far more than a
// pipe holds, written in more than one piece.
ByteVector long_run_file() {
    ByteVector code(0xFFFF);
    for (std::size_t i = 0; i < code.size(); ++i) code[i] = static_cast<std::uint8_t>(i * 7);
    return run_file(0x8000, code);
}

TEST(TerminalOutput, EchoedCommandLineBytesArriveAsQuestionMarksOnTerminalAndUnchangedElsewhere) {
    TempDir dir;
    std::string path = dir.write(kHostileName, {});
    std::string shown_path = dir.path("game?]0;pwned??2J.fdx");
    std::string missing = dir.path("no\x1B[2Jsuch");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string on_terminal;  // the start of the output
        std::string elsewhere;
    };
    const Case cases[] = {
        {"file name in the banner", {"-f", path}, 0, "brivel v0.4. Options: -f. File " + shown_path + ".\n\n",
         "brivel v0.4. Options: -f. File " + path + ".\n\n"},
        {"skipped letter after s in the banner", {"-fs\x1B", "fb00", path}, 0,
         "brivel v0.4. Options: -fs?. File " + shown_path + ".\n\n",
         "brivel v0.4. Options: -fs\x1B. File " + path + ".\n\n"},
        {"unknown option", {"-\x1B", path}, 0, "Unknown option - '?'\nUsage: ", "Unknown option - '\x1B'\nUsage: "},
        {"file that cannot be opened", {missing}, 255, "brivel: Could not open file - '" + dir.path("no?[2Jsuch") + "'.\n",
         "brivel: Could not open file - '" + missing + "'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (StdoutTarget target : {StdoutTarget::Terminal, StdoutTarget::Pipe, StdoutTarget::File}) {
            ChildResult result = run(c.args, target);
            const std::string& expected = target == StdoutTarget::Terminal ? c.on_terminal : c.elsewhere;
            ASSERT_TRUE(result.exited);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.out.substr(0, expected.size()), expected) << "target " << static_cast<int>(target);
            EXPECT_EQ(result.err, "");
        }
    }
}

TEST(TerminalOutput, ListedFileByteArrivesAsQuestionMarkOnTerminalAndUnchangedThroughPipe) {
    // 0x7F in a BASIC line is the one body byte the lister writes as it is
    // that is no printable character.
    TempDir dir;
    ByteVector program = basic_program({basic_line(10, {token::PRINT, "\"A", 0x7F, "B\""})});
    std::string path = dir.write("game.mtx", MtxBuilder().name("HELLO").basic(program).mtx());
    ChildResult on_terminal = run({path}, StdoutTarget::Terminal);
    ChildResult on_pipe = run({path}, StdoutTarget::Pipe);
    ASSERT_TRUE(on_terminal.exited && on_pipe.exited);
    EXPECT_NE(on_terminal.out.find("Basic:\n\n10 PRINT \"A?B\"\n"), std::string::npos) << on_terminal.out;
    EXPECT_NE(on_pipe.out.find("Basic:\n\n10 PRINT \"A\x7F" "B\"\n"), std::string::npos) << on_pipe.out;
    EXPECT_EQ(on_terminal.out.find('\x7F'), std::string::npos);
}

TEST(TerminalOutput, EscapesInNoddyTextAndStringVariableArriveAsQuestionMarksOnTerminalOnly) {
    TempDir dir;
    ByteVector pages = NoddyPages().page("EVIL", NoddyText().chars("A\x1B[2J\x07" "B")).bytes();
    VariableArea vars;
    vars.string("S", "\x1B]0;pwned\x07");
    std::string path = dir.write("game.mtx", vars.into(MtxBuilder().name("HELLO").noddy(pages)).mtx());
    const std::string rule = "---------------------------------------";
    ChildResult on_terminal = run({path}, StdoutTarget::Terminal);
    ChildResult on_pipe = run({path}, StdoutTarget::Pipe);
    ASSERT_TRUE(on_terminal.exited && on_pipe.exited);
    EXPECT_EQ(on_terminal.status, 0);
    EXPECT_NE(on_terminal.out.find(rule + "\nA?[2J?B\n" + rule), std::string::npos) << on_terminal.out;
    EXPECT_NE(on_terminal.out.find("S$=\"?]0;pwned?\""), std::string::npos) << on_terminal.out;
    EXPECT_EQ(on_terminal.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(on_terminal.out.find('\x07'), std::string::npos);
    EXPECT_NE(on_pipe.out.find(rule + "\nA\x1B[2J\x07" "B\n" + rule), std::string::npos) << on_pipe.out;
    EXPECT_NE(on_pipe.out.find("S$=\"\x1B]0;pwned\x07\""), std::string::npos) << on_pipe.out;
}

TEST(TerminalOutput, ListingOfOrdinaryFileIsTheSameOnTerminalAndPipe) {
    TempDir dir;
    ByteVector image = MtxBuilder().name("HELLO").patterned_block().trailer({0x1B, 0x07, 0x41}).mtx();
    std::string path = dir.write("game.mtx", image);
    ChildResult on_terminal = run({"-S", path}, StdoutTarget::Terminal);
    ChildResult on_pipe = run({"-S", path}, StdoutTarget::Pipe);
    ASSERT_TRUE(on_terminal.exited && on_pipe.exited);
    EXPECT_EQ(on_terminal.status, 0);
    EXPECT_GT(on_pipe.out.size(), 1000u);
    EXPECT_EQ(on_terminal.out, on_pipe.out);
}

TEST(OutputFailure, WriteThatFailsEndsWithStatusOneAndOneLineOnStandardError) {
    TempDir dir;
    std::string small = dir.write("small.fdx", {});
    std::string large = dir.write("large.run", long_run_file());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        StdoutTarget target;
    };
    const Case cases[] = {
        {"banner only, /dev/full", {"-f", small}, StdoutTarget::DevFull},
        {"long dump, /dev/full", {"-r", large}, StdoutTarget::DevFull},
        {"banner only, closed descriptor", {"-f", small}, StdoutTarget::Closed},
        {"long dump, closed descriptor", {"-r", large}, StdoutTarget::Closed},
        {"usage, /dev/full", {}, StdoutTarget::DevFull},
        {"file that cannot be opened, /dev/full", {dir.path("nosuch.mtx")}, StdoutTarget::DevFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChildResult result = run(c.args, c.target);
        ASSERT_TRUE(result.exited) << "signal " << result.signal;
        EXPECT_EQ(result.status, 1);
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.rfind("brivel: Could not write to standard output (", 0), 0u) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
        EXPECT_EQ(result.err.back(), '\n');
    }
}

TEST(OutputFailure, DevFullMessageNamesTheCause) {
    TempDir dir;
    ChildResult result = run({"-f", dir.write("a.fdx", {})}, StdoutTarget::DevFull);
    EXPECT_EQ(result.err, "brivel: Could not write to standard output (No space left on device).\n");
}

TEST(OutputFailure, ReaderThatLeavesEarlyEndsTheProgramQuietly) {
    TempDir dir;
    std::string large = dir.write("large.run", long_run_file());

    // The usual disposition: the kernel ends the program at the write, with
    // no message and no crash report.
    ChildResult usual = run({"-r", large}, StdoutTarget::ReaderLeaves);
    EXPECT_EQ(usual.err, "");
    EXPECT_EQ(usual.out.rfind("brivel v0.4. Options: -r. File ", 0), 0u);
    EXPECT_TRUE(usual.signal == SIGPIPE || (usual.exited && usual.status == 1))
        << "exited " << usual.exited << " status " << usual.status << " signal " << usual.signal;

    // A parent that leaves SIGPIPE ignored: the write fails with EPIPE and
    // the program ends by itself, still without a word.
    ChildResult ignored = run({"-r", large}, StdoutTarget::ReaderLeaves, true);
    EXPECT_EQ(ignored.err, "");
    ASSERT_TRUE(ignored.exited) << "signal " << ignored.signal;
    EXPECT_EQ(ignored.status, 1);
}

// The head of an .mtx image whose BASIC program runs from 0x4001 (BASBOT
// 0x0001 on an MTX500) to 0xFFFF, and a line of 0x8000 bytes: each such line brings the cursor back to where
// it was, so the program goes on for as long as the stream does and lists
// about as many bytes as the stream holds.
ByteVector endless_program_head() {
    MtxBuilder builder;
    builder.name("ENDLESS").basbot(0x0001).sysvar_word(sysvar::BASTOP, 0xFFFF);
    ByteVector head = builder.mtx();
    head.resize(18 + builder.sysvar_block().size());
    return head;
}

ByteVector wrapping_line() {
    ByteVector line;
    put_word(line, 0x8000);
    put_word(line, 10);
    while (line.size() < 0x8000) {
        line.push_back(line.size() % 64 == 63 ? token::LINE_END : static_cast<std::uint8_t>('A' + line.size() % 26));
    }
    return line;
}

TEST(OutputFailure, ListingStopsAtTheFirstFailedWrite) {
    // 4 MiB of BASIC lines through a pipe, listed as about 4 MB. How much of
    // the stream the program took before it ended is the work it did.
    constexpr std::uint64_t kLines = 128;
    const std::uint64_t stream_length = endless_program_head().size() + kLines * 0x8000;
    struct Case {
        const char* what;
        StdoutTarget target;
        bool ignore_sigpipe;
        const char* err;
    };
    const Case cases[] = {
        {"/dev/full", StdoutTarget::DevFull, false,
         "brivel: Could not write to standard output (No space left on device).\n"},
        {"reader leaves after 10 bytes, SIGPIPE ignored", StdoutTarget::ReaderLeaves, true, ""},
        {"reader leaves after 10 bytes, SIGPIPE as usual", StdoutTarget::ReaderLeaves, false, ""},
        {"a reader that stays: the whole listing", StdoutTarget::Pipe, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamFeeder feeder(endless_program_head(), wrapping_line(), kLines);
        ChildOptions how;
        how.target = c.target;
        how.ignore_sigpipe = c.ignore_sigpipe;
        how.reader_takes = 10;
        how.stdin_fd = feeder.take_reader();
        ChildResult result = run_child(BRIVEL_EXECUTABLE, {"/dev/stdin"}, how);
        std::uint64_t taken = feeder.finish();
        EXPECT_EQ(result.err, c.err);
        if (c.target == StdoutTarget::Pipe) {
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(taken, stream_length);
            EXPECT_GT(result.out.size(), kLines * 0x7F00);
            continue;
        }
        if (c.ignore_sigpipe || c.target == StdoutTarget::DevFull) {
            ASSERT_TRUE(result.exited) << "signal " << result.signal;
            EXPECT_EQ(result.status, 1);
        } else {
            EXPECT_TRUE(result.signal == SIGPIPE || (result.exited && result.status == 1));
        }
        // What went into the pipe is what the program read, the pipe's own
        // 64 KiB and a line or two; the rest of the stream was never asked for.
        EXPECT_LT(taken, 512u * 1024) << "of " << stream_length;
    }
}

TEST(OutputFailure, WholeListingThroughPipeWritesNothingToStandardError) {
    TempDir dir;
    ByteVector file = long_run_file();
    ChildResult result = run({"-r", dir.write("large.run", file)}, StdoutTarget::Pipe);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    RunResult in_process = run_on_bytes({"-r"}, file, "large.run");
    std::string banner_end = "large.run.\n\n";
    ASSERT_NE(result.out.find(banner_end), std::string::npos);
    EXPECT_EQ(result.out.substr(result.out.find(banner_end)), in_process.output.substr(in_process.output.find(banner_end)));
}

}  // namespace
}  // namespace brivel::test

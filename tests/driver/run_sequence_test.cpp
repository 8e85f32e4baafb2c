// Whole runs: the order of the sections, the final dump, input that cannot
// seek, and memory that cannot be had.
#include "driver/run_sequence.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/output.h"
#include "fixture/mtx_builder.h"
#include "fixture/tape_save.h"
#include "fixture/variable_area.h"
#include "support/child_process.h"
#include "support/run_capture.h"
#include "support/stream_feeder.h"

// AddressSanitizer maps terabytes of shadow memory at start, so its builds
// cannot run under an address-space limit at all.
#if defined(__SANITIZE_ADDRESS__)
#define BRIVEL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIVEL_UNDER_ASAN 1
#endif
#endif

namespace brivel {
namespace {

using test::ByteVector;

std::string final_dump(const std::string& listing) {
    std::string::size_type at = listing.find("Remaining File Dump:\n");
    return at == std::string::npos ? "" : listing.substr(at);
}

// A trailer of 'A's whose last dumped byte, at (length mod 65536) - 1, is a 'B'.
ByteVector trailer_of(std::size_t length) {
    ByteVector trailer(length, 0x41);
    if (length % 65536 != 0) trailer[length % 65536 - 1] = 0x42;
    return trailer;
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// The final dump covers the bytes after the variables modulo 65536, labelled
// from 0x0000; from 65536 bytes on, a line after it names what it left out.
struct TailCase {
    std::size_t trailer;
    std::string tail;  // how the listing ends
};

std::vector<TailCase> tail_cases() {
    const std::string last_row = repeated("41 ", 15) + "42 \t" + std::string(15, 'A') + "B\n\n\n";
    return {
        {4464, "\n0x1160 " + last_row},
        {65535, "\n0xFFF0 " + repeated("41 ", 14) + "42    \t" + std::string(14, 'A') + "B \n\n\n"},
        {65536, "Remaining File Dump:\n\n\nThe last 65536 bytes of the file are not listed.\n"},
        {65552, "Remaining File Dump:\n\t\n0x0000 " + last_row + "The last 65536 bytes of the file are not listed.\n"},
        {70000, "\n0x1160 " + last_row + "The last 65536 bytes of the file are not listed.\n"},
        {140000, "\n0x22D0 " + last_row + "The last 131072 bytes of the file are not listed.\n"},
    };
}

TEST(FinalDump, CountIsTakenModulo65536AndWhatItLeavesOutIsNamed) {
    for (const TailCase& c : tail_cases()) {
        SCOPED_TRACE(c.trailer);
        std::string listing = test::list_bytes(test::MtxBuilder().trailer(trailer_of(c.trailer)).mtx(), FileType::Mtx);
        std::string dump = final_dump(listing);
        EXPECT_TRUE(dump.ends_with(c.tail)) << dump.substr(dump.size() > 300 ? dump.size() - 300 : 0);
        EXPECT_EQ(dump.find("Remaining File Dump:\n", 1), std::string::npos);
        if (c.trailer % 65536 != 0) {
            EXPECT_EQ(dump.find("\t\n0x0000 41 "), 21u);
        }
        EXPECT_EQ(dump.find("not listed") != std::string::npos, c.trailer >= 65536);
    }
}

TEST(FinalDump, RunFileDumpIsBoundedByItsCodeLength) {
    // The bytes after a .run file's code are not part of its listing.
    ByteVector code(16, 0x41);
    std::string listing = test::list_bytes(test::run_file(0x8000, code, ByteVector(70000, 0x42)), FileType::Run);
    EXPECT_TRUE(listing.ends_with("\n0x8000 " + repeated("41 ", 16) + "\tAAAAAAAAAAAAAAAA\n\n\n")) << listing;
}

TEST(WholeRun, SdxIsListedWithoutAHeaderLine) {
    ByteVector bytes = test::MtxBuilder().trailer({0x41, 0x42}).sdx();
    test::RunResult run = test::run_on_bytes({"-x"}, bytes, "game.sdx");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.substr(0, 42), "brivel v0.4. Options: -x. File game.sdx.\n\n");
    // The first listing stage follows the banner at once.
    EXPECT_EQ(run.output.substr(42, 8), "Basic:\n\n");
    EXPECT_EQ(final_dump(run.output).substr(0, 33), "Remaining File Dump:\n\t\n0x0000 41 ");
}

TEST(WholeRun, SdxHeaderSystopOverridesTheSValue) {
    // -xs fb00: the value is used up, but the .sdx header decides SYSTOP, so
    // the block is read whole and the final dump holds the trailer alone.
    ByteVector bytes = test::MtxBuilder().trailer({0x41}).sdx();
    test::RunResult run = test::run_on_bytes({"-xs", "fb00"}, bytes, "game.sdx");
    EXPECT_EQ(final_dump(run.output).substr(0, 33), "Remaining File Dump:\n\t\n0x0000 41 ");
}

TEST(WholeRun, FdxGivesTheBannerAlone) {
    test::RunResult run = test::run_on_bytes({"-mrf"}, test::MtxBuilder().mtx(), "game.mtx");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "brivel v0.4. Options: -mrf. File game.mtx.\n\n");
}

TEST(WholeRun, SValueShowsInTheHeaderLine) {
    ByteVector bytes = test::MtxBuilder().systop(0xFB00).mtx();
    test::RunResult run = test::run_on_bytes({"-s", "1fb00"}, bytes, "game.mtx");
    EXPECT_NE(run.output.find(" STKLIM: 0xF8F2. SYSTOP: 0xFB00.\n\n"), std::string::npos);
}

// The program run on a stream of head followed by repeats of unit.
test::ChildResult run_on_stream(const std::vector<std::string>& options, const ByteVector& head,
                                const ByteVector& unit = {}, std::uint64_t repeats = 0,
                                std::uint64_t* taken = nullptr) {
    test::StreamFeeder feeder(head, unit, repeats);
    test::ChildOptions how;
    how.stdin_fd = feeder.take_reader();
    std::vector<std::string> args = options;
    args.push_back("/dev/stdin");
    test::ChildResult result = test::run_child(BRIVEL_EXECUTABLE, args, how);
    std::uint64_t written = feeder.finish();
    if (taken != nullptr) *taken = written;
    return result;
}

std::string after_banner(const std::string& listing) {
    std::string::size_type at = listing.find(".\n\n");
    return at == std::string::npos ? listing : listing.substr(at + 3);
}

TEST(StreamedInput, ListsByteForByteAsTheSameFileWould) {
    test::TempDir dir;
    for (std::size_t trailer : {std::size_t{3000}, std::size_t{65535}, std::size_t{65536}, std::size_t{140000}}) {
        SCOPED_TRACE(trailer);
        ByteVector trailer_bytes(trailer);
        for (std::size_t i = 0; i < trailer; ++i) trailer_bytes[i] = static_cast<std::uint8_t>(i * 7);
        ByteVector image = test::MtxBuilder().name("PIPED").patterned_block().trailer(trailer_bytes).mtx();
        std::string path = dir.write("game.mtx", image);
        for (const char* option : {"-S", "-m"}) {
            test::ChildResult from_file = test::run_child(BRIVEL_EXECUTABLE, {option, path});
            test::ChildResult from_pipe = run_on_stream({option}, image);
            ASSERT_NE(from_file.out.find("PIPED"), std::string::npos);
            EXPECT_EQ(from_pipe.status, 0);
            EXPECT_EQ(after_banner(from_file.out), after_banner(from_pipe.out)) << option;
        }
    }
    // A .run file's code through a pipe, and bytes after it that are not read.
    ByteVector code(3000, 0x5A);
    ByteVector run = test::run_file(0x8000, code, ByteVector(100000, 1));
    std::string path = dir.write("code.run", run);
    EXPECT_EQ(after_banner(test::run_child(BRIVEL_EXECUTABLE, {"-r", path}).out),
              after_banner(run_on_stream({"-r"}, run).out));
}

TEST(StreamedInput, MemoryStaysBoundedWhateverTheLengthOfTheStream) {
    // 300 MiB after the variables: the stream is read to its end for its
    // length, keeping no more of it than the final dump shows.
    ByteVector first(1000);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t>(i * 7);
    ByteVector head = test::MtxBuilder().name("PIPED").trailer(first).mtx();
    ByteVector unit(65536);
    for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = static_cast<std::uint8_t>(i * 13 + 5);
    constexpr std::uint64_t kUnits = 4800;

    test::ChildResult small = run_on_stream({}, head);
    std::uint64_t taken = 0;
    test::ChildResult large = run_on_stream({}, head, unit, kUnits, &taken);
    ASSERT_TRUE(small.exited && large.exited);
    EXPECT_EQ(large.status, 0);
    EXPECT_EQ(taken, head.size() + kUnits * unit.size());
    // The dump of the first 1000 bytes, as a file holding just them lists,
    // then the bytes left out.
    EXPECT_EQ(after_banner(large.out), test::list_bytes(head, FileType::Mtx) +
                                           "The last 314572800 bytes of the file are not listed.\n");
    EXPECT_LT(large.peak_rss_kib, small.peak_rss_kib + 8 * 1024)
        << "peak " << large.peak_rss_kib << " KiB against " << small.peak_rss_kib << " KiB for a short stream";
}

#ifndef BRIVEL_UNDER_ASAN
// What the run must end as, under an address-space limit: the whole listing,
// or the listing up to where memory ran out, then (when a region's buffer
// could not be had) that region's own line, and status 1 with the one line
// on standard error. No stage runs after a region it could not read.
void expect_listing_or_out_of_memory(const test::ChildResult& run, const std::string& listing, int& out_of_memory) {
    ASSERT_TRUE(run.exited);
    if (run.status == 0) {
        EXPECT_EQ(run.out, listing);
        EXPECT_EQ(run.err, "");
        return;
    }
    ++out_of_memory;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kOutOfMemoryLine);
    std::string listed = run.out;
    const std::string::size_type region_line = listed.find("Could not alloc memory for ");
    if (region_line != std::string::npos) {
        std::printf("out of memory at a region: %s", listed.substr(region_line).c_str());
        // The region's line is the last thing on standard output.
        EXPECT_EQ(listed.find('\n', region_line), listed.size() - 1) << listed.substr(region_line);
        listed.resize(region_line);
    }
    EXPECT_EQ(listing.substr(0, listed.size()), listed);  // what was listed is flushed, nothing else
}
#endif

TEST(StreamedInput, ListingUpToTheVariablesArrivesBeforeTheStreamEnds) {
    // (cat game.mtx; cat /dev/zero) | brivel /dev/stdin: the final dump
    // waits for the end of the stream, which never comes; everything before
    // it is on standard output at once.
    test::VariableArea vars;
    vars.number("N", test::mtx_real(10)).string("S", "TAPE");
    const ByteVector head = vars.into(test::MtxBuilder().name("ZEROS").machine(test::Machine::Mtx512)).mtx();
    const std::string listing = test::list_bytes(head, FileType::Mtx);
    const std::string before_dump = listing.substr(0, listing.find("Remaining File Dump:"));
    ASSERT_TRUE(before_dump.ends_with("0xC001 LET S$=\"TAPE\" (0x00 0x00 0x00 0x04 0x00)\n")) << before_dump;

    test::StreamFeeder feeder(head, ByteVector(65536, 0), std::uint64_t{1} << 40);
    test::ChildResult result = test::run_child_until(BRIVEL_EXECUTABLE, {"/dev/stdin"}, feeder.take_reader(),
                                                     "LET S$=\"TAPE\" (0x00 0x00 0x00 0x04 0x00)\n");
    feeder.finish();
    EXPECT_EQ(result.signal, SIGKILL) << "the program ended before the stream did";
    EXPECT_EQ(result.out, "brivel v0.4. Options: . File /dev/stdin.\n\n" + before_dump);
}

TEST(StreamedInput, ReaderThatLeavesEndsTheRunWhileTheStreamIsReadToItsEnd) {
    // yes | brivel /dev/stdin | head -c 177: the listing before the final
    // dump is 194 bytes, all written before the stream's end is awaited; the
    // reader leaves after 177 of them, and nothing more is ever written.
    for (bool ignore_sigpipe : {false, true}) {
        SCOPED_TRACE(ignore_sigpipe ? "SIGPIPE ignored" : "SIGPIPE as usual");
        test::StreamFeeder feeder({}, {'y', '\n'}, std::uint64_t{1} << 40);
        test::ChildOptions how;
        how.target = test::StdoutTarget::ReaderLeaves;
        how.reader_takes = 177;
        how.ignore_sigpipe = ignore_sigpipe;
        how.stdin_fd = feeder.take_reader();
        test::ChildResult result = test::run_child(BRIVEL_EXECUTABLE, {"/dev/stdin"}, how);
        feeder.finish();
        EXPECT_EQ(result.err, "");
        if (ignore_sigpipe) {
            ASSERT_TRUE(result.exited) << "signal " << result.signal;
            EXPECT_EQ(result.status, 1);
        } else {
            EXPECT_TRUE(result.signal == SIGPIPE || (result.exited && result.status == 1));
        }
        EXPECT_EQ(result.out.rfind("brivel v0.4. Options: . File /dev/stdin.\n\n"
                                   "Warning: Snapshot doesn't not start with a 0xff (0x79).\n",
                                   0),
                  0u);
    }
}

TEST(WholeRun, MemoryThatCannotBeHadEndsTheRunWithOneLineAndStatusOne) {
#ifdef BRIVEL_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit (RLIMIT_AS)";
#else
    // Where the limit lies that lets the whole listing be made depends on
    // the machine (the libraries, the loader), so it is found first; below
    // it, step by step, each run must end in one of the ways a run may end,
    // until the program cannot even be loaded. A long code file has one
    // large region; a save, several after one another; -T on a long file,
    // held whole in memory (in steps of 256 KiB over 8 MiB: each run lists
    // the whole file).
    test::TempDir dir;
    ByteVector code(0xFFFF);
    for (std::size_t i = 0; i < code.size(); ++i) code[i] = static_cast<std::uint8_t>(i * 7);
    ByteVector area(0x3000);
    for (std::size_t i = 0; i < area.size(); ++i) area[i] = static_cast<std::uint8_t>(i * 3);
    const ByteVector save = test::MtxBuilder()
                                .name("LIMITS")
                                .machine(test::Machine::Mtx512)
                                .patterned_block()
                                .arrays(area)
                                .trailer(ByteVector(0x8000, 0x41))
                                .mtx();
    // 3 MiB of saves one after another, each listed with -T after the one
    // before: a file held short would list fewer and end in the middle of one.
    ByteVector long_tape = test::loader_save({0xC9}, {}, {});
    const ByteVector later = test::as_later_save(test::loader_save({0xC9}, {}, {}, "LATER"));
    while (long_tape.size() < (std::size_t{3} << 20)) long_tape.insert(long_tape.end(), later.begin(), later.end());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::size_t step = 4096;
        std::size_t span = std::size_t{8} << 20;
    };
    const Case cases[] = {
        {"a code file", {"-r", dir.write("large.run", test::run_file(0x8000, code))}},
        {"a save", {"-SA", dir.write("limits.mtx", save)}},
        {"-T on a long file", {"-T", dir.write("long.mtx", long_tape)}, std::size_t{256} << 10, std::size_t{8} << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string listing = test::run_child(BRIVEL_EXECUTABLE, c.args).out;
        ASSERT_GT(listing.size(), 60000u);
        ASSERT_EQ(listing.find("The file ends "), std::string::npos);
        auto run_under = [&](std::size_t limit) {
            test::ChildOptions how;
            how.address_space_limit = limit;
            return test::run_child(BRIVEL_EXECUTABLE, c.args, how);
        };
        auto listed_whole = [&](const test::ChildResult& run) {
            return run.exited && run.status == 0 && run.out == listing && run.err.empty();
        };

        const std::size_t step = c.step;
        std::size_t low = 0;                      // too little (no program loads in nothing)
        std::size_t high = std::size_t{1} << 30;  // enough
        ASSERT_TRUE(listed_whole(run_under(high)));
        while (high - low > step) {
            std::size_t middle = (low + high) / 2 / step * step;
            (listed_whole(run_under(middle)) ? high : low) = middle;
        }

        int out_of_memory = 0;
        for (std::size_t limit = high - step; limit >= step && high - limit <= c.span; limit -= step) {
            test::ChildResult run = run_under(limit);
            if (run.exited && run.status == 127) break;  // the loader could not map the program
            SCOPED_TRACE("limit " + std::to_string(limit) + ": status " + std::to_string(run.status) + ", signal " +
                         std::to_string(run.signal) + ", " + run.err);
            expect_listing_or_out_of_memory(run, listing, out_of_memory);
        }
        EXPECT_GT(out_of_memory, 0) << "no limit between " << low << " and " << high << " made an allocation fail";
    }
#endif
}

}  // namespace
}  // namespace brivel

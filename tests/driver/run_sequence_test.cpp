// Whole runs: the order of the sections, the final dump, and input that
// cannot seek.
#include "driver/run_sequence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using test::ByteVector;

std::string final_dump(const std::string& listing) {
    std::string::size_type at = listing.find("Remaining File Dump:\n");
    return at == std::string::npos ? "" : listing.substr(at);
}

TEST(FinalDump, CountIsTakenModulo65536AndLabelledFromZero) {
    ByteVector trailer(70000, 0x41);
    trailer[4463] = 0x42;  // the last byte dumped: 70000 mod 65536 = 4464
    std::string dump = final_dump(test::list_bytes(test::MtxBuilder().trailer(trailer).mtx(), FileType::Mtx));
    EXPECT_EQ(dump.find("\t\n0x0000 41 "), 21u);
    EXPECT_TRUE(dump.ends_with("\n0x1160 41 41 41 41 41 41 41 41 41 41 41 41 41 41 41 42 \tAAAAAAAAAAAAAAAB\n\n\n"))
        << dump.substr(dump.size() - 200);
}

TEST(FinalDump, ExactlyOneWrapOfBytesDumpsNothing) {
    std::string dump = final_dump(test::list_bytes(test::MtxBuilder().trailer(ByteVector(65536, 1)).mtx(), FileType::Mtx));
    EXPECT_EQ(dump, "Remaining File Dump:\n\n\n");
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

std::string run_executable(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) text.append(chunk, got);
    return text;
}

TEST(WholeRun, InputThatCannotSeekListsAsTheSameFileWould) {
    test::TempDir dir;
    ByteVector trailer(3000);
    for (std::size_t i = 0; i < trailer.size(); ++i) trailer[i] = static_cast<std::uint8_t>(i * 7);
    std::string path = dir.write("game.mtx", test::MtxBuilder().name("PIPED").trailer(trailer).mtx());
    std::string exe = BRIVEL_EXECUTABLE;
    std::string from_file = run_executable(exe + " -S '" + path + "'");
    std::string from_pipe = run_executable("cat '" + path + "' | " + exe + " -S /dev/stdin");
    ASSERT_NE(from_file.find("PIPED"), std::string::npos);
    std::string banner_end = ".\n\n";
    EXPECT_EQ(from_file.substr(from_file.find(banner_end)), from_pipe.substr(from_pipe.find(banner_end)));
}

}  // namespace
}  // namespace brivel

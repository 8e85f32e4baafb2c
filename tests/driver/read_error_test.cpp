// A file that cannot be read to its end: the first read that fails ends the
// run, with what was listed before it and one line on standard error, as a
// disk's bad sector or a failing stream would have it. The failure is made
// by bytes in memory that fail to read from an offset on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "common/output.h"
#include "driver/run_sequence.h"
#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "fixture/noddy_pages.h"
#include "fixture/variable_area.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using namespace test::token;
using test::ByteVector;

// A tape of an MTX512 program with something in every region, and a few
// bytes after it for the final dump.
ByteVector tape() {
    ByteVector program = test::basic_program(
        {test::basic_line(10, {PRINT, "\"HI\""}), test::basic_line(20, {LET, "N", EQUALS, "10"})});
    test::VariableArea vars;
    vars.numeric_array("A", {2}, {test::mtx_real(1.5), test::mtx_real(-3)}).string("S", "TAPE");
    return vars
        .into(test::MtxBuilder()
                  .name("BAD SECTOR")
                  .machine(test::Machine::Mtx512)
                  .basic(program)
                  .noddy(test::NoddyPages().page("N", "AB").bytes()))
        .trailer({0x41, 0x42, 0x43})
        .mtx();
}

TEST(ReadError, FailedReadEndsTheListingWhereverItComes) {
    const ByteVector file = tape();
    const std::string whole = test::list_bytes(file, FileType::Mtx);
    // In the header, the system variables, a BASIC line, the Noddy page,
    // the array area, the variable area and the final dump.
    for (std::size_t offset : {std::size_t{5}, std::size_t{18 + 300}, std::size_t{619 + 14}, std::size_t{619 + 23},
                               std::size_t{645 + 3}, std::size_t{645 + 14 + 3}, file.size() - 1}) {
        SCOPED_TRACE(offset);
        OutputCapture capture;
        InputFile input = input_failing_at(file, offset, EIO);
        try {
            list_file(input, FileType::Mtx, kDefaultSystop);
            ADD_FAILURE() << "no read error";
        } catch (const ReadFailed& failed) {
            EXPECT_EQ(failed.error, EIO);
        }
        // What was listed is the listing of the file as far as the bytes
        // before the failure take it; nothing is made of the rest.
        const std::string& listed = capture.text();
        EXPECT_EQ(whole.substr(0, listed.size()), listed);
        EXPECT_EQ(listed.find("Remaining File Dump:"), std::string::npos);
    }
    // A failure past the last byte is never met.
    InputFile input = input_failing_at(file, file.size(), EIO);
    OutputCapture capture;
    list_file(input, FileType::Mtx, kDefaultSystop);
    EXPECT_EQ(capture.text(), whole);
}

// Standard error of the test process, read back: finish_read_error writes
// its line there.
class CapturedStderr {
public:
    CapturedStderr() : saved_(dup(STDERR_FILENO)) {
        std::FILE* file = std::tmpfile();
        fd_ = dup(fileno(file));
        std::fclose(file);
        std::fflush(stderr);
        dup2(fd_, STDERR_FILENO);
    }
    ~CapturedStderr() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        close(fd_);
    }
    std::string text() {
        std::fflush(stderr);
        std::string out;
        char chunk[256];
        lseek(fd_, 0, SEEK_SET);
        for (ssize_t got; (got = read(fd_, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(got));
        return out;
    }

private:
    int saved_;
    int fd_ = -1;
};

TEST(ReadError, EndsWithStatusOneAndOneLineNamingTheFileAndTheReason) {
    CapturedStderr err;
    EXPECT_EQ(finish_read_error("tapes/game.mtx", EIO), 1);
    EXPECT_EQ(finish_read_error("/dev/stdin", EAGAIN), 1);
    EXPECT_EQ(err.text(),
              "brivel: Read error in tapes/game.mtx: Input/output error.\n"
              "brivel: Read error in /dev/stdin: Resource temporarily unavailable.\n");
}

}  // namespace
}  // namespace brivel

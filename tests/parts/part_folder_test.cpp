// A file of the folder that cannot be written whole is not left behind,
// not even under its temporary name, and the write says which and why.
#include "parts/part_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

#include "common/output.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

TEST(PartFolder, FailedWriteLeavesNoFile) {
    test::TempDir dir;
    const std::string folder = dir.path("big.parts");
    int error = 0;
    ASSERT_EQ(make_part_folder(folder, error), FolderMade::Made);
    EXPECT_EQ(make_part_folder(folder, error), FolderMade::Exists);

    const std::vector<std::uint8_t> whole(5000, 0x41);
    FileParts file;
    file.name = "big";
    file.size = whole.size();
    Part header;
    header.kind = PartKind::Header;
    header.length = 10;
    append_part(file, header);
    Part rest;
    rest.offset = 10;
    rest.length = whole.size() - 10;
    append_part(file, rest);

    // Files of this process may hold 1000 bytes: the rest cannot be written.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string failed;
    bool written = true;
    {
        OutputCapture capture;
        written = write_parts(file, whole, folder, error, failed);
        EXPECT_EQ(capture.text(), folder + "/00-header.bin\n");
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(failed, "01-rest.bin");
    EXPECT_EQ(error, EFBIG);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"00-header.bin"});
}

}  // namespace
}  // namespace brivel

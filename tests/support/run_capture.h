// Running brivel inside a test: options reset, output captured, the file
// given as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/options.h"

namespace brivel::test {

struct RunResult {
    int status = 0;
    std::string output;
};

// Writes bytes to a temporary file and runs the whole program on
// "brivel <args...> <that file>"; the file name in the banner is "game".
// With no args the file name is the only argument.
RunResult run_on_bytes(const std::vector<std::string>& args, const std::vector<std::uint8_t>& bytes,
                       const std::string& file_name = "game");

// Runs the program on exactly these arguments (after the program name).
RunResult run_with_args(const std::vector<std::string>& args);

// Lists bytes in memory as one file kind, with the given options in force,
// as the program does after the banner.
std::string list_bytes(const std::vector<std::uint8_t>& bytes, FileType type, const Options& with = {},
                       std::uint16_t systop = kDefaultSystop);

// Sets the option flags for one test and clears them afterwards.
class ScopedOptions {
public:
    explicit ScopedOptions(const Options& with) { options = with; }
    ~ScopedOptions() { options = Options{}; }
    ScopedOptions(const ScopedOptions&) = delete;
    ScopedOptions& operator=(const ScopedOptions&) = delete;
};

// A directory of its own for one test's files, removed with it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const;
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::string root_;
};

}  // namespace brivel::test

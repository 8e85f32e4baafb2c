/*
 * Runs the program, or its lister alone, inside the test process and returns the printed text.
 * run_on_bytes goes through a TempDir and run_with_args, while list_bytes calls the lister
 * directly on bytes in memory. Both paths share the global options and put them back to defaults
 * before returning.
 */
#include "support/run_capture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/input_file.h"
#include "common/output.h"
#include "driver/run_sequence.h"

namespace brivel::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brivel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which would terminate the
    // program from a destructor.
    std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::path(const std::string& name) const { return root_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::string full = path(name);
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return full;
}

RunResult run_with_args(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"brivel"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // The closing null is not counted in argc: for {"-T", "x"} argv has four entries and argc is
    // 3.
    argv.push_back(nullptr);
    RunResult result;
    {
        OutputCapture capture;
        result.status = run_program(static_cast<int>(argv.size() - 1), argv.data());
        result.output = capture.text();
    }
    options = Options{};
    return result;
}

RunResult run_on_bytes(const std::vector<std::string>& args, const std::vector<std::uint8_t>& bytes,
                       const std::string& file_name) {
    TempDir dir;
    std::string path = dir.write(file_name, bytes);
    std::vector<std::string> full = args;
    full.push_back(path);
    RunResult result = run_with_args(full);
    // The banner names the temporary path; show it as the plain name.
    std::string::size_type at = result.output.find(path);
    // Only the first occurrence is replaced; a later one keeps the temporary path.
    if (at != std::string::npos) result.output.replace(at, path.size(), file_name);
    return result;
}

std::string list_bytes(const std::vector<std::uint8_t>& bytes, FileType type, const Options& with,
                       std::uint16_t systop) {
    ScopedOptions scoped(with);
    OutputCapture capture;
    InputFile file = input_from_memory(bytes);
    list_file(file, type, systop);
    return capture.text();
}

}  // namespace brivel::test

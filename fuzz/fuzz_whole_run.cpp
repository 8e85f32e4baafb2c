// The whole listing of one file, as brivel runs it after the banner, on
// bytes in memory with every option the command line can set.
//
// Besides the sanitizers it checks what must hold for every file: the run
// reaches the final dump (a .run file's code listing with -D its label
// listing), with -T the tape's blocks follow one another inside the file,
// on a terminal no byte outside 0x20..0x7E other
// than a newline or a tab reaches the screen, and the listing is no longer
// than its bound (docs/malformed-input.md).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"
#include "driver/run_sequence.h"
#include "fuzz_input.h"

#include "fuzz_checks.h"

namespace {

using brivel::fuzz::fail;
using brivel::fuzz::safe_on_terminal;

// The bound on a listing's length: this many bytes for each byte of the
// file, plus the fixed part, which holds the texts of the program's own
// (and once held what the bytes a file lacks listed, when they were listed
// as zeros).
constexpr std::uint64_t kListingBytesPerFileByte = 900;
constexpr std::uint64_t kListingBytesBesides = 6'600'000;

// With -T: the blocks of each save are numbered from 1 and follow one
// another on the tape, each inside the file.
void check_tape_blocks(const brivel::fuzz::FuzzRun& run, const std::string& text) {
    unsigned expected = 1;
    unsigned long long next_offset = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("Save ")) expected = 1;
        unsigned number = 0, length = 0;
        unsigned long long offset = 0;
        if (std::sscanf(line.c_str(), "Block %u: %u bytes from file offset %llu,", &number, &length, &offset) != 3) {
            continue;
        }
        if (number != expected) fail("the tape's blocks are not numbered in turn");
        if (number > 1 && offset != next_offset) fail("a block does not start where the one before it ended");
        if (offset + length > run.file.size()) fail("a block lies past the end of the file");
        ++expected;
        next_offset = offset + length;
    }
}

void check(const brivel::fuzz::FuzzRun& run, const std::string& text) {
    if (run.flags.whole_tape) check_tape_blocks(run, text);
    if (text.size() > kListingBytesPerFileByte * run.file.size() + kListingBytesBesides) {
        fail("the listing is longer than its bound");
    }
    if (run.terminal && !safe_on_terminal(text)) fail("a byte outside 0x20..0x7E reached the terminal");
    if (run.type == brivel::FileType::Fdx) {
        if (!text.empty()) fail("an .fdx file printed something after the banner");
        return;
    }
    if (run.type == brivel::FileType::Run && run.flags.disassemble_code) {
        // The labels come last, and are the program's own text.
        std::size_t at = text.rfind("\nSymbols:\n");
        if (at == std::string::npos) fail("the code listing did not reach its labels");
        if (!safe_on_terminal(std::string_view(text).substr(at))) fail("a raw byte in the label listing");
        return;
    }
    // The final dump comes last and ends with its empty lines, followed only
    // by the line that names what it left out, if it left out anything, or
    // (a .run file's code cut short) the line that says where the file ends.
    std::string_view heading = "Remaining File Dump:\n";
    std::size_t at = text.rfind(heading);
    if (at == std::string::npos) fail("the run did not reach the final dump");
    std::string_view dump = std::string_view(text).substr(at);
    if (std::size_t left_out = dump.rfind("\n\n\nThe last "); left_out != std::string_view::npos &&
        dump.ends_with(" bytes of the file are not listed.\n")) {
        dump = dump.substr(0, left_out + 3);
    }
    if (std::size_t file_end = dump.rfind("\n\n\nThe file ends "); run.type == brivel::FileType::Run &&
        file_end != std::string_view::npos && dump.ends_with(" bytes before the end of this region.\n")) {
        dump = dump.substr(0, file_end + 3);
    }
    if (dump.size() < 3 || !dump.ends_with("\n\n\n")) fail("the final dump is cut short");
    // After its heading the dump holds only its rows.
    if (!safe_on_terminal(dump.substr(heading.size()))) fail("a raw byte in the final dump");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brivel::fuzz::FuzzRun run = brivel::fuzz::decode_run(data, size);
    brivel::options = run.flags;
    brivel::set_terminal_safe(run.terminal);
    {
        brivel::OutputCapture capture;  // one per input: nothing piles up across runs
        brivel::InputFile file = brivel::input_from_memory(run.file);
        brivel::list_file(file, run.type, run.systop);
        check(run, capture.text());
    }
    brivel::set_terminal_safe(false);
    brivel::options = brivel::Options{};
    return 0;
}

// One ASSEM block as the BASIC lister hands it over: the line buffer, the
// walk index just after the CODE token, the address cursor and the count of
// the line's bytes still to come.
//
//   byte 0  bit 0: -L (symbol_debug), bit 1: -B (basic_debug),
//           bit 2: output treated as a terminal
//   byte 1  the walk index at the hand-over (cut to the line's size)
//   the rest: the line buffer (line number, body up to the token, block)
//
// Besides the sanitizers it checks the hand-over's promises: every remaining
// byte is consumed, the index and the cursor move on by exactly that count,
// -1 comes only from the -L dump, and nothing unsafe reaches a terminal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assem/assem_block.h"
#include "common/options.h"
#include "common/output.h"

#include "fuzz_checks.h"

namespace {

using brivel::fuzz::fail;
using brivel::fuzz::safe_on_terminal;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size - 2 > 0xFFFD) return -1;  // a BASIC line holds at most 65533 bytes
    brivel::Bytes line(data + 2, size - 2);
    bool terminal = (data[0] & 4) != 0;
    brivel::options.symbol_debug = (data[0] & 1) != 0;
    brivel::options.basic_debug = (data[0] & 2) != 0;
    brivel::set_terminal_safe(terminal);

    std::uint16_t start = static_cast<std::uint16_t>(data[1] < line.size() ? data[1] : line.size());
    std::uint16_t index = start;
    std::uint16_t cursor = static_cast<std::uint16_t>(0xFFF0 + start);  // near the top: addresses wrap
    int remaining = static_cast<int>(line.size()) - start;
    const int handed_over = remaining;
    {
        brivel::OutputCapture capture;
        int result = brivel::list_assem_block(line, index, cursor, remaining);
        if (result != 0 && (result != -1 || !brivel::options.symbol_debug)) fail("a failure without -L");
        if (remaining != 0) fail("bytes of the line left unconsumed");
        if (index != static_cast<std::uint16_t>(start + handed_over)) fail("the walk index is out of step");
        if (cursor != static_cast<std::uint16_t>(0xFFF0 + start + handed_over)) fail("the cursor is out of step");
        if (terminal && !safe_on_terminal(capture.text())) fail("a byte outside 0x20..0x7E reached the terminal");
    }
    brivel::set_terminal_safe(false);
    brivel::options = brivel::Options{};
    return 0;
}

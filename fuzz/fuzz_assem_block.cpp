// One ASSEM block as the BASIC lister hands it over: the walk through the
// line buffer, standing just after the CODE token.
//
//   byte 0  bit 0: -L (symbol_debug), bit 1: -B (basic_debug),
//           bit 2: output treated as a terminal
//   byte 1  the walk index at the hand-over (cut to the line's size)
//   the rest: the line buffer (line number, body up to the token, block)
//
// Besides the sanitizers it checks the hand-over's promises: every byte left
// in the line is consumed, the walk's address moves on by exactly that count
// (wrapping at the top of memory), -1 comes only from the -L dump, and
// nothing unsafe reaches a terminal. The walk's index and its count left
// can no longer fall out of step with each other or with its address: the
// walk moves all three at once, so only where it ends is checked.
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
    // Near the top of memory, so that addresses wrap.
    brivel::Region walk(line, static_cast<std::uint16_t>(0xFFF0 + start), start);
    {
        brivel::OutputCapture capture;
        const bool listed = brivel::list_assem_block(walk);
        if (!listed && !brivel::options.symbol_debug) fail("a failure without -L");
        if (walk.left() != 0) fail("bytes of the line left unconsumed");
        if (walk.address() != static_cast<std::uint16_t>(0xFFF0 + line.size())) fail("the address is out of step");
        if (terminal && !safe_on_terminal(capture.text())) fail("a byte outside 0x20..0x7E reached the terminal");
    }
    brivel::set_terminal_safe(false);
    brivel::options = brivel::Options{};
    return 0;
}

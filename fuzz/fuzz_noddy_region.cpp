// The Noddy pages of one region, as list_noddy reads them from the file.
//
//   byte 0     bit 0: -N (noddy_debug), bit 1: output treated as a terminal
//   bytes 1-2: the address of the region's first byte, low byte first
//   the rest:  the region, up to NBTOP
//
// Besides the sanitizers it checks that the whole region is read, that the
// cursor ends at NBTOP whatever the pages claim, and that nothing unsafe
// reaches a terminal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "basic/noddy_lister.h"
#include "common/input_file.h"
#include "common/options.h"
#include "common/output.h"

#include "fuzz_checks.h"

namespace {

using brivel::fuzz::fail;
using brivel::fuzz::safe_on_terminal;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size - 3 > 0xFFFF) return -1;
    bool terminal = (data[0] & 2) != 0;
    brivel::options.noddy_debug = (data[0] & 1) != 0;
    brivel::set_terminal_safe(terminal);
    std::uint16_t start = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
    std::span<const std::uint8_t> region(data + 3, size - 3);
    std::uint16_t nbtop = static_cast<std::uint16_t>(start + region.size());
    {
        brivel::OutputCapture capture;
        brivel::InputFile file = brivel::input_from_memory(region);
        brivel::ImageWalk walk(file);
        walk.address = start;
        walk.noddy_top = nbtop;
        brivel::list_noddy(walk);
        if (file.position != region.size()) fail("the region was not read to its end");
        if (walk.address != nbtop) fail("the cursor does not end at NBTOP");
        const std::string& text = capture.text();
        if (text.compare(0, 7, "Noddy:\n") != 0 || text.back() != '\n') fail("the listing is not framed");
        if (terminal && !safe_on_terminal(text)) fail("a byte outside 0x20..0x7E reached the terminal");
    }
    brivel::set_terminal_safe(false);
    brivel::options = brivel::Options{};
    return 0;
}

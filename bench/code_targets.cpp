// How many of the jumps, calls and restarts of a code listing that reach a
// place inside the code land in the middle of a listed instruction: with
// the code decoded straight through from its first byte, and told from
// data (run on the emulated MTX, then traced). Given .run files, raw
// binaries (code saved from the base that the last -b gave, 0x8000 unless
// one did, as the test samples in tests/code/z80 are), or none for
// the benchmarks' code of 64 KiB.
//   code_targets [file.run...] [-b HEX] [file.bin...]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "code/code_file.h"
#include "mtx/code_run.h"
#include "fixture/straight_decode.h"
#include "z80/z80_decoder.h"
#include "bench_inputs.h"

namespace {

using brivel::Bytes;
using brivel::CodeLabels;

struct Landing {
    unsigned in_code = 0;  // targets inside the code, of listed instructions
    unsigned inside = 0;   // of them, in the middle of a listed instruction
};

Landing count_landings(Bytes code, std::uint16_t base, const CodeLabels& labels) {
    std::vector<bool> inside(code.size(), false);
    std::vector<std::uint16_t> targets;
    for (std::size_t offset = 0; offset < code.size(); ++offset) {
        if ((labels.marks[offset] & CodeLabels::kStart) == 0) continue;
        const brivel::Instruction in = brivel::decode(code.subspan(offset), static_cast<std::uint16_t>(base + offset));
        for (std::size_t k = 1; k < in.present && offset + k < code.size(); ++k) inside[offset + k] = true;
        if (in.target) targets.push_back(static_cast<std::uint16_t>(*in.target - base));
    }
    Landing landing;
    for (std::uint16_t t : targets) {
        if (t >= code.size()) continue;
        ++landing.in_code;
        if (inside[t]) ++landing.inside;
    }
    return landing;
}

void report(const std::string& name, Bytes code, std::uint16_t base) {
    CodeLabels straight, traced;
    brivel::test::decode_straight(code, base, straight);
    brivel::trace_code_file(brivel::run_code_file(code, base), code, base, traced);
    const Landing before = count_landings(code, base, straight);
    const Landing after = count_landings(code, base, traced);
    auto percent = [](const Landing& l) { return l.in_code == 0 ? 0.0 : 100.0 * l.inside / l.in_code; };
    std::printf("%-28s %6zu bytes  straight: %5u of %5u (%5.1f %%)  traced: %5u of %5u (%5.1f %%)\n", name.c_str(),
                code.size(), before.inside, before.in_code, percent(before), after.inside, after.in_code,
                percent(after));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        const auto code = brivel::bench::code_bytes(65535);
        report("bench code_bytes(65535)", code, brivel::bench::kCodeBase);
        return 0;
    }
    std::uint16_t raw_base = 0x8000;
    for (int k = 1; k < argc; ++k) {
        const std::string name = argv[k];
        if (name == "-b" && k + 1 < argc) {
            raw_base = static_cast<std::uint16_t>(std::stoul(argv[++k], nullptr, 16));
            continue;
        }
        std::ifstream in(name, std::ios::binary);
        const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
        if (!name.ends_with(".run")) {
            report(name, Bytes(file).first(std::min<std::size_t>(file.size(), 0xFFFF)), raw_base);
            continue;
        }
        if (file.size() < 4) continue;
        const auto base = static_cast<std::uint16_t>(file[0] | (file[1] << 8));
        const std::size_t length = std::min<std::size_t>(file[2] | (file[3] << 8), file.size() - 4);
        report(argv[k], Bytes(file).subspan(4, length), base);
    }
    return 0;
}

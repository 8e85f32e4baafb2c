// A code file told from data: any code, at any base, run on the emulated
// MTX and traced, then listed with the code it moved or made.
//
//   bytes 0-1  the code's base, low byte first
//   the rest   the code
//
// Besides the sanitizers it checks what the listing promises: no two listed
// instructions share a byte; the lowest address at which the CPU ran the
// code's bytes as saved is listed as an instruction (nothing can have taken
// its bytes before it); a label stands exactly where a listed instruction
// starts that a listed jump, call or restart reaches; each copy source found
// for a stretch of written code holds the stretch's bytes, and a stretch
// with none found is nowhere in the code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/code_file.h"
#include "code/copy_source.h"
#include "code/moved_code.h"
#include "z80/z80_decoder.h"
#include "common/output.h"
#include "code/written_code.h"
#include "mtx/code_run.h"

#include "fuzz_checks.h"

namespace {

using brivel::fuzz::fail;

void check_instructions(brivel::Bytes code, const brivel::CodeLabels& labels) {
    if (labels.marks.size() != code.size()) fail("the marks do not cover the code");
    std::vector<bool> reached(code.size(), false);
    std::size_t covered_to = 0;  // past the last byte of the listed instructions so far
    for (std::size_t offset = 0; offset < code.size(); ++offset) {
        if ((labels.marks[offset] & brivel::CodeLabels::kStart) == 0) continue;
        if (offset < covered_to) fail("two listed instructions share a byte");
        const auto address = static_cast<std::uint16_t>(labels.base + offset);
        const brivel::Instruction in = brivel::decode(code.subspan(offset), address);
        covered_to = offset + in.present;
        if (in.target) {
            const auto target = static_cast<std::uint16_t>(*in.target - labels.base);
            if (target < code.size()) reached[target] = true;
        }
    }
    for (std::size_t offset = 0; offset < code.size(); ++offset) {
        const bool start = (labels.marks[offset] & brivel::CodeLabels::kStart) != 0;
        const bool labelled = labels.has(static_cast<std::uint16_t>(labels.base + offset));
        if (labelled != (start && reached[offset])) fail("a label where no listed target meets an instruction");
    }
}

void check_first_ran(const brivel::MtxRun& run, brivel::Bytes code, const brivel::CodeLabels& labels) {
    brivel::AddressMap ran;
    for (const brivel::RanStart& start : run.starts) {
        if (start.source == brivel::kFromFile) ran.set(start.address);
    }
    const brivel::AddressMap changed = run.written | run.stack;
    for (std::size_t offset = 0; offset < code.size(); ++offset) {
        const auto address = static_cast<std::uint16_t>(labels.base + offset);
        if (!ran.test(address)) continue;
        const brivel::Instruction in = brivel::decode(code.subspan(offset), address);
        bool as_saved = true;
        for (std::size_t k = 0; k < in.present; ++k) {
            as_saved = as_saved && !changed.test(static_cast<std::uint16_t>(address + k));
        }
        if (!as_saved) continue;
        if ((labels.marks[offset] & brivel::CodeLabels::kStart) == 0) fail("the first instruction that ran is not listed");
        return;
    }
}

void check_copies(const brivel::MtxRun& run, brivel::Bytes code, std::uint16_t base) {
    std::vector<brivel::Bytes> stretches;
    for (const brivel::WrittenStretch& s : brivel::find_written_code(run)) {
        if (static_cast<std::uint32_t>(s.address) + s.length > 0x10000) fail("a stretch past the top of memory");
        stretches.push_back(brivel::Bytes(run.ram).subspan(s.address, s.length));
    }
    const brivel::HeldBytes held[] = {{base, code}};
    const auto sources = brivel::find_copy_sources(held, stretches);
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const brivel::Bytes stretch = stretches[k];
        const auto found = std::search(code.begin(), code.end(), stretch.begin(), stretch.end());
        if (!sources[k]) {
            if (found != code.end()) fail("a copy's source was not found");
            continue;
        }
        const auto offset = static_cast<std::uint16_t>(*sources[k] - base);
        if (found == code.end() || static_cast<std::size_t>(found - code.begin()) != offset) {
            fail("a copy's source is not the first place that holds its bytes");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size - 2 > 0xFFFF) return -1;  // a .run file holds at most 65535 code bytes
    const auto base = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
    const brivel::Bytes code(data + 2, size - 2);

    const brivel::MtxRun run = brivel::run_code_file(code, base);
    brivel::CodeLabels labels;
    brivel::trace_code_file(run, code, base, labels);
    check_instructions(code, labels);
    check_first_ran(run, code, labels);
    check_copies(run, code, base);

    brivel::OutputCapture capture;
    std::uint32_t moved_left = brivel::kMovedBytesPerFile;
    const brivel::HeldBytes held[] = {{base, code}};
    brivel::list_moved_code(run, held, brivel::BlankLine::Before, moved_left);
    return 0;
}

#include "code/code_file.h"

#include <memory>
#include <string>
#include <vector>

#include "code/code_trace.h"
#include "code/data_rows.h"
#include "code/code_lines.h"
#include "code/moved_code.h"
#include "z80/label_rows.h"
#include "z80/z80_decoder.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/output.h"
#include "common/region.h"
#include "mtx/code_run.h"
#include "mtx/mtx_machine.h"

namespace brivel {

void find_code_labels(Bytes code, std::uint16_t base, CodeLabels& labels) {
    // One walk marks both: a jump may land ahead of the walk or behind it.
    labels.base = base;
    labels.marks.assign(code.size(), 0);
    for (std::size_t offset = 0; offset < code.size();) {
        const Instruction in = decode(code.subspan(offset), static_cast<std::uint16_t>(base + offset));
        labels.marks[offset] |= CodeLabels::kStart;
        if (in.target) {
            const auto reached = static_cast<std::uint16_t>(*in.target - base);
            if (reached < labels.marks.size()) labels.marks[reached] |= CodeLabels::kReached;
        }
        offset += in.present;
    }
}

namespace {

void list_code_labels(const CodeLabels& labels) {
    LabelRows rows;
    char name[kNumberTextSize] = {'L'};
    for (std::size_t offset = 0; offset < labels.marks.size(); ++offset) {
        if (labels.marks[offset] != CodeLabels::kLabel) continue;
        const auto address = static_cast<std::uint16_t>(labels.base + offset);
        rows.add({name, static_cast<std::size_t>(put_hex(name + 1, address, 4) - name)}, address);
    }
    out_text(rows.text());
}

// The instructions where labels has them start, and the bytes between
// them as data.
void list_instructions(Bytes code, const CodeLabels& labels) {
    Region walk(code, labels.base);
    LineBuffer lines;
    auto starts = [&labels](std::size_t offset) { return (labels.marks[offset] & CodeLabels::kStart) != 0; };
    lines.gather([&] {
        std::size_t offset = 0;
        while (offset < code.size()) {
            if (starts(offset)) {
                offset += static_cast<std::size_t>(disassemble_code(walk, labels, lines));
                continue;
            }
            std::size_t end = offset + 1;
            while (end < code.size() && !starts(end)) ++end;
            list_data_rows(code.subspan(offset, end - offset), walk.address(), lines);
            walk.skip(static_cast<std::uint16_t>(end - offset));
            offset = end;
        }
    });
}

// Where the CPU began an instruction inside the code whose bytes are still
// the code's as saved: not written by the running code.
std::vector<std::uint16_t> ran_from_code(const MtxMachine& machine, Bytes code, std::uint16_t base) {
    std::vector<std::uint16_t> ran;
    const AddressMap& written = machine.written();
    for (const std::uint16_t address : machine.given_starts_in_order()) {
        const auto offset = static_cast<std::uint16_t>(address - base);
        if (offset >= code.size()) continue;
        const Instruction in = decode(code.subspan(offset), address);
        bool as_saved = true;
        for (std::size_t k = 0; k < in.present && as_saved; ++k) {
            as_saved = !written.test(static_cast<std::uint16_t>(address + k));
        }
        if (as_saved) ran.push_back(address);
    }
    return ran;
}

void list_symbols(const CodeLabels& labels) {
    out_text("\nSymbols:\n");
    list_code_labels(labels);
    out_flush();
}

}  // namespace

void list_labelled_code(Bytes code, const CodeLabels& labels) {
    list_instructions(code, labels);
    list_symbols(labels);
}

void list_ran_code(const MtxMachine& machine, Bytes code, std::uint16_t base) {
    const std::vector<std::uint16_t> ran = ran_from_code(machine, code, base);
    CodeLabels labels;
    trace_code(code, base, ran, {}, labels);
    list_instructions(code, labels);
    list_symbols(labels);
}

void trace_code_file(MtxMachine& machine, Bytes code, std::uint16_t base, CodeLabels& labels) {
    run_code_file(machine, code, base);
    const std::vector<std::uint16_t> ran = ran_from_code(machine, code, base);
    const std::uint16_t entry[] = {base};
    trace_code(code, base, ran, entry, labels);
}

int list_code_file(InputFile& file, std::uint16_t base, std::uint16_t length) {
    std::vector<std::uint8_t> code;
    const std::uint64_t before = file.position;
    read_region(file, length, code, "memory");
    // The bytes that the file no longer has are not code: only those read
    // are listed.
    code.resize(static_cast<std::size_t>(file.position - before));

    auto machine = std::make_unique<MtxMachine>();
    CodeLabels labels;
    trace_code_file(*machine, code, base, labels);
    list_instructions(code, labels);
    if (code.size() < length) {
        out_format("Code length %u is more than the %u bytes left in the file.\n", static_cast<unsigned>(length),
                   static_cast<unsigned>(code.size()));
    }
    list_symbols(labels);
    const HeldBytes held[] = {{base, code}};
    std::uint32_t moved_left = kMovedBytesPerFile;
    list_moved_code(*machine, held, BlankLine::Before, moved_left);
    return 0;
}

}  // namespace brivel

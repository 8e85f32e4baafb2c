#include "code/code_file.h"

#include <string>
#include <vector>

#include "code/code_trace.h"
#include "code/data_rows.h"
#include "code/code_lines.h"
#include "code/moved_code.h"
#include "code/ran_starts.h"
#include "z80/label_rows.h"
#include "z80/z80_decoder.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/output.h"
#include "common/region.h"

namespace brivel {

namespace {

void list_code_labels(const CodeLabels& labels) {
    LabelRows rows;
    char name[kNumberTextSize] = {'L'};
    for (std::size_t offset = 0; offset < labels.marks.size(); ++offset) {
        if (labels.marks[offset] != CodeLabels::kLabel) continue;
        const auto address = static_cast<std::uint16_t>(labels.base + offset);
        rows.add({name, static_cast<std::size_t>(put_hex(name + 1, address, 4) - name)}, address);
    }
    rows.send();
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

// Where the CPU began an instruction inside the code, on its bytes as the
// file put them there (starts, those of the code's piece) and not written
// by the running code since.
std::vector<std::uint16_t> ran_from_code(const StartsBySource& index, Bytes code, std::uint16_t base,
                                         ByteSource source) {
    std::vector<std::uint16_t> ran;
    const AddressMap& changed = index.changed();
    for (const RanStart& start : index.of(source)) {
        const auto offset = static_cast<std::uint16_t>(start.address - base);
        if (offset >= code.size()) continue;
        const Instruction in = decode(code.subspan(offset), start.address);
        bool as_saved = true;
        for (std::size_t k = 0; k < in.present && as_saved; ++k) {
            as_saved = !changed.test(static_cast<std::uint16_t>(start.address + k));
        }
        if (as_saved) ran.push_back(start.address);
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

void trace_ran_code(const StartsBySource& starts, Bytes code, std::uint16_t base, ByteSource source,
                    CodeLabels& labels) {
    const std::vector<std::uint16_t> ran = ran_from_code(starts, code, base, source);
    trace_code(code, base, ran, {}, labels);
}

void list_ran_code(const StartsBySource& starts, Bytes code, std::uint16_t base, ByteSource source) {
    CodeLabels labels;
    trace_ran_code(starts, code, base, source, labels);
    list_instructions(code, labels);
    list_symbols(labels);
}

void trace_code_file(const MtxRun& run, Bytes code, std::uint16_t base, CodeLabels& labels) {
    const std::vector<std::uint16_t> ran = ran_from_code(StartsBySource(run), code, base, kFromFile);
    const std::uint16_t entry[] = {base};
    trace_code(code, base, ran, entry, labels);
}

void list_code_file(Bytes code, std::uint16_t base, std::uint16_t length, const MtxRun& run) {
    CodeLabels labels;
    trace_code_file(run, code, base, labels);
    list_instructions(code, labels);
    if (code.size() < length) {
        out_format("Code length %u is more than the %u bytes left in the file.\n", static_cast<unsigned>(length),
                   static_cast<unsigned>(code.size()));
    }
    list_symbols(labels);
    const HeldBytes held[] = {{base, code}};
    std::uint32_t moved_left = kMovedBytesPerFile;
    list_moved_code(run, held, BlankLine::Before, moved_left);
}

}  // namespace brivel

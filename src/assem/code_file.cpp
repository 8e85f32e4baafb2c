#include "assem/code_file.h"

#include <string>
#include <vector>

#include "assem/instruction_lines.h"
#include "assem/label_listing.h"
#include "assem/z80_decoder.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/output.h"
#include "common/region.h"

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

void list_instructions(Bytes code, const CodeLabels& labels) {
    Region walk(code, labels.base);
    LineBuffer lines;
    lines.gather([&] {
        while (disassemble_code(walk, labels, lines) > 0) {
        }
    });
}

void list_symbols(const CodeLabels& labels) {
    out_text("\nSymbols:\n");
    list_code_labels(labels);
    out_flush();
}

}  // namespace

void list_code(Bytes code, std::uint16_t base) {
    CodeLabels labels;
    find_code_labels(code, base, labels);
    list_instructions(code, labels);
    list_symbols(labels);
}

int list_code_file(InputFile& file, std::uint16_t base, std::uint16_t length) {
    std::vector<std::uint8_t> code;
    const std::uint64_t before = file.position;
    read_region(file, length, code, "memory");
    // The bytes that the file no longer has are not code: only those read
    // are listed.
    code.resize(static_cast<std::size_t>(file.position - before));

    CodeLabels labels;
    find_code_labels(code, base, labels);
    list_instructions(code, labels);
    if (code.size() < length) {
        out_format("Code length %u is more than the %u bytes left in the file.\n", static_cast<unsigned>(length),
                   static_cast<unsigned>(code.size()));
    }
    list_symbols(labels);
    return 0;
}

}  // namespace brivel

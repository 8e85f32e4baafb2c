// Moved and made code, listed where it ran.
#include "code/moved_code.h"

#include <algorithm>
#include <vector>

#include "code/code_file.h"
#include "code/code_trace.h"
#include "z80/z80_decoder.h"
#include "common/output.h"
#include "code/written_code.h"

namespace brivel {

namespace {

std::optional<MovedSection> trace_stretch(const MtxRun& run, const AddressMap& starts, const WrittenStretch& stretch) {
    const Bytes bytes = Bytes(run.as_run).subspan(stretch.address, stretch.length);
    std::vector<std::uint16_t> ran;
    for (std::uint32_t offset = 0; offset < stretch.length; ++offset) {
        const auto address = static_cast<std::uint16_t>(stretch.address + offset);
        if (starts.test(address)) ran.push_back(address);
    }
    CodeLabels traced;
    trace_code(bytes, stretch.address, ran, {}, traced);
    // Around what ran: the walk may reach further, but what it finds past
    // the code that ran is a guess at code the listing of the file already
    // shows, or at data.
    std::size_t first = bytes.size();
    std::size_t end = 0;
    for (const std::uint16_t address : ran) {
        const auto offset = static_cast<std::size_t>(static_cast<std::uint16_t>(address - stretch.address));
        if ((traced.marks[offset] & CodeLabels::kStart) == 0) continue;
        first = std::min(first, offset);
        const Instruction in = decode(bytes.subspan(offset), address);
        end = std::max(end, std::min(offset + in.present, bytes.size()));
    }
    if (first >= end) return std::nullopt;
    std::size_t instructions = 0;
    for (std::size_t offset = first; offset < end; ++offset) {
        if ((traced.marks[offset] & CodeLabels::kStart) != 0) ++instructions;
    }
    const Bytes listed = bytes.subspan(first, end - first);
    // One instruction, or a fill of one value (memory cleared, then run
    // through as NOPs), is no section of code.
    if (instructions < 2 || all_one_value(listed)) return std::nullopt;
    MovedSection section;
    section.bytes = listed;
    section.labels.base = static_cast<std::uint16_t>(stretch.address + first);
    section.labels.marks.assign(traced.marks.begin() + static_cast<std::ptrdiff_t>(first),
                                traced.marks.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::size_t offset = first; offset < end; ++offset) {
        const auto address = static_cast<std::uint16_t>(stretch.address + offset);
        if (run.ram[address] != run.as_run[address]) section.changed.push_back(address);
    }
    return section;
}

// "The program changed %u of these bytes after they ran:" and their
// addresses, eight to a line.
void list_changed(const std::vector<std::uint16_t>& changed) {
    if (changed.empty()) return;
    out_format("The program changed %u of these bytes after they ran:", static_cast<unsigned>(changed.size()));
    for (std::size_t k = 0; k < changed.size(); ++k) {
        out_format(k % 8 == 0 ? "\n  0x%04X" : " 0x%04X", static_cast<unsigned>(changed[k]));
    }
    out_text("\n");
}

}  // namespace

MovedCode find_moved_code(const MtxRun& run, std::span<const HeldBytes> held, std::uint32_t& bytes_left) {
    MovedCode found;
    const std::vector<WrittenStretch> stretches_written = find_written_code(run);
    if (stretches_written.empty()) return found;
    const AddressMap starts = starts_on_written_bytes(run);
    std::vector<MovedSection> ran;
    for (const WrittenStretch& stretch : stretches_written) {
        if (auto section = trace_stretch(run, starts, stretch)) ran.push_back(std::move(*section));
    }
    // Each section takes its bytes and one more of what the file may show;
    // from the first that does not fit on, they are counted instead.
    for (MovedSection& section : ran) {
        const std::uint32_t cost = static_cast<std::uint32_t>(section.bytes.size()) + 1u;
        if (found.not_listed != 0 || cost > bytes_left) {
            found.not_listed += static_cast<std::uint32_t>(section.bytes.size());
            continue;
        }
        bytes_left -= cost;
        found.sections.push_back(std::move(section));
    }
    // Sources only for the sections that are listed. Code is never moved
    // to where it was: there is no "Moved" to its own address.
    std::vector<Bytes> stretches;
    std::vector<std::uint16_t> addresses;
    for (const MovedSection& section : found.sections) {
        stretches.push_back(section.bytes);
        addresses.push_back(section.labels.base);
    }
    const std::vector<std::optional<std::uint16_t>> sources = find_copy_sources(held, stretches, addresses);
    for (std::size_t k = 0; k < found.sections.size(); ++k) found.sections[k].source = sources[k];
    return found;
}

void list_moved_code(const MtxRun& run, std::span<const HeldBytes> held, BlankLine blank,
                     std::uint32_t& bytes_left) {
    const MovedCode found = find_moved_code(run, held, bytes_left);
    for (const MovedSection& section : found.sections) {
        const auto length = static_cast<unsigned>(section.bytes.size());
        const auto address = static_cast<unsigned>(section.labels.base);
        if (blank == BlankLine::Before) out_text("\n");
        if (section.source) {
            out_format("Moved: %u bytes from 0x%04X run at 0x%04X.\n", length, static_cast<unsigned>(*section.source),
                       address);
        } else {
            out_format("Made while running: %u bytes at 0x%04X.\n", length, address);
        }
        list_changed(section.changed);
        list_labelled_code(section.bytes, section.labels);
        if (blank == BlankLine::After) out_text("\n");
    }
    if (found.not_listed != 0) {
        if (blank == BlankLine::Before) out_text("\n");
        out_format("%u more bytes of code moved or made while running are not listed.\n",
                   static_cast<unsigned>(found.not_listed));
    }
}

}  // namespace brivel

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

// The listed part of one stretch: its bytes as the code ran them, from the
// first instruction that ran there to the end of the last, their marks, and
// the addresses among them that held other bytes when the runs ended.
struct RanStretch {
    Bytes bytes;
    CodeLabels labels;
    std::vector<std::uint16_t> changed;
};

std::optional<RanStretch> trace_stretch(const MtxRun& run, const AddressMap& starts, const WrittenStretch& stretch) {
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
    const bool one_value = std::all_of(listed.begin(), listed.end(), [&](std::uint8_t b) { return b == listed[0]; });
    if (instructions < 2 || one_value) return std::nullopt;
    RanStretch section;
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

void list_moved_code(const MtxRun& run, std::span<const HeldBytes> held, BlankLine blank,
                     std::uint32_t& bytes_left) {
    std::vector<RanStretch> listed;
    const std::vector<WrittenStretch> stretches_written = find_written_code(run);
    if (stretches_written.empty()) return;
    const AddressMap starts = starts_on_written_bytes(run);
    for (const WrittenStretch& stretch : stretches_written) {
        if (auto ran = trace_stretch(run, starts, stretch)) listed.push_back(std::move(*ran));
    }
    // Sources only for the stretches that fit: the rest are not listed.
    std::vector<Bytes> stretches;
    std::vector<std::uint16_t> addresses;
    for (std::uint32_t fits = bytes_left; const RanStretch& ran : listed) {
        if (ran.bytes.size() + 1u > fits) break;
        fits -= static_cast<std::uint32_t>(ran.bytes.size() + 1u);
        stretches.push_back(ran.bytes);
        addresses.push_back(ran.labels.base);
    }
    // Code is never moved to where it was: there is no "Moved" to its own
    // address.
    const std::vector<std::optional<std::uint16_t>> sources = find_copy_sources(held, stretches, addresses);
    std::uint32_t not_listed = 0;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const RanStretch& ran = listed[k];
        const auto length = static_cast<unsigned>(ran.bytes.size());
        const std::uint32_t cost = length + 1u;
        if (not_listed != 0 || cost > bytes_left) {
            not_listed += length;
            continue;
        }
        bytes_left -= cost;
        const auto address = static_cast<unsigned>(ran.labels.base);
        if (blank == BlankLine::Before) out_text("\n");
        if (sources[k]) {
            out_format("Moved: %u bytes from 0x%04X run at 0x%04X.\n", length, static_cast<unsigned>(*sources[k]),
                       address);
        } else {
            out_format("Made while running: %u bytes at 0x%04X.\n", length, address);
        }
        list_changed(ran.changed);
        list_labelled_code(ran.bytes, ran.labels);
        if (blank == BlankLine::After) out_text("\n");
    }
    if (not_listed != 0) {
        if (blank == BlankLine::Before) out_text("\n");
        out_format("%u more bytes of code moved or made while running are not listed.\n",
                   static_cast<unsigned>(not_listed));
    }
}

}  // namespace brivel

// Moved and made code, listed where it ran.
#include "code/moved_code.h"

#include <vector>

#include "code/code_file.h"
#include "code/code_trace.h"
#include "z80/z80_decoder.h"
#include "common/output.h"
#include "code/written_code.h"

namespace brivel {

namespace {

// The listed part of one stretch: its bytes from the first instruction to
// the end of the last, and their marks.
struct RanStretch {
    Bytes bytes;
    CodeLabels labels;
};

std::optional<RanStretch> trace_stretch(const MtxMachine& machine, const WrittenStretch& stretch) {
    const Bytes bytes = machine.ram().subspan(stretch.address, stretch.length);
    std::vector<std::uint16_t> ran;
    for (std::uint32_t offset = 0; offset < stretch.length; ++offset) {
        const auto address = static_cast<std::uint16_t>(stretch.address + offset);
        if (machine.starts_on_given_bytes().test(address)) ran.push_back(address);
    }
    CodeLabels traced;
    trace_code(bytes, stretch.address, ran, {}, traced);
    std::size_t first = bytes.size();
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        if ((traced.marks[offset] & CodeLabels::kStart) == 0) continue;
        first = std::min(first, offset);
        const Instruction in = decode(bytes.subspan(offset), static_cast<std::uint16_t>(stretch.address + offset));
        end = std::max(end, std::min(offset + in.present, bytes.size()));
    }
    if (first >= end) return std::nullopt;
    RanStretch listed;
    listed.bytes = bytes.subspan(first, end - first);
    listed.labels.base = static_cast<std::uint16_t>(stretch.address + first);
    listed.labels.marks.assign(traced.marks.begin() + static_cast<std::ptrdiff_t>(first),
                               traced.marks.begin() + static_cast<std::ptrdiff_t>(end));
    return listed;
}

}  // namespace

void list_moved_code(const MtxMachine& machine, std::span<const HeldBytes> held, BlankLine blank,
                     std::uint32_t& bytes_left) {
    std::vector<RanStretch> listed;
    for (const WrittenStretch& stretch : find_written_code(machine)) {
        if (auto ran = trace_stretch(machine, stretch)) listed.push_back(std::move(*ran));
    }
    // Sources only for the stretches that fit: the rest are not listed.
    std::vector<Bytes> stretches;
    for (std::uint32_t fits = bytes_left; const RanStretch& ran : listed) {
        if (ran.bytes.size() + 1u > fits) break;
        fits -= static_cast<std::uint32_t>(ran.bytes.size() + 1u);
        stretches.push_back(ran.bytes);
    }
    const std::vector<std::optional<std::uint16_t>> sources = find_copy_sources(held, stretches);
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

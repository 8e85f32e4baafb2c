// Code told from data: the CPU's instructions, then the static walk.
#include "assem/code_trace.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "assem/z80_decoder.h"

namespace brivel {

namespace {

constexpr std::uint16_t kScreenOutput = 0x10;
constexpr std::uint16_t kRoutineNumber = 0x28;

// What each byte of the code has become.
enum class Claim : std::uint8_t { Free, Start, Inside, Inline };

// What the walk needs of an instruction it took, kept from its one decode:
// offsets into the code, or kNone.
struct Step {
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::uint32_t reached = kNone;  // where its jump, call or restart lands
    std::uint32_t next = kNone;     // the instruction after it, when that can run next
};

class Tracer {
public:
    Tracer(Bytes code, std::uint16_t base) : code_(code), base_(base), claims_(code.size(), Claim::Free),
                                             expanded_(code.size(), 0), steps_(code.size()) {}

    // An instruction the CPU ran: it takes its bytes unless one that ran at
    // a lower address took them first.
    void add_ran(std::size_t offset) {
        if (claim(offset)) pending_.push_back(offset);
    }

    void add_entry(std::size_t offset) { pending_.push_back(offset); }

    void walk() {
        while (!pending_.empty()) {
            const std::size_t offset = pending_.back();
            pending_.pop_back();
            if (expanded_[offset] != 0) continue;
            if (claims_[offset] == Claim::Free && !claim(offset)) continue;
            if (claims_[offset] != Claim::Start) continue;  // inside an instruction, or inline bytes
            expand(offset);
        }
    }

    void put_labels(CodeLabels& labels) const {
        labels.base = base_;
        labels.marks.assign(code_.size(), 0);
        for (std::size_t offset = 0; offset < code_.size(); ++offset) {
            if (claims_[offset] != Claim::Start) continue;
            labels.marks[offset] |= CodeLabels::kStart;
            if (steps_[offset].reached != Step::kNone) labels.marks[steps_[offset].reached] |= CodeLabels::kReached;
        }
    }

    std::optional<std::size_t> offset_of(std::optional<std::uint16_t> address) const {
        if (!address) return std::nullopt;
        const auto offset = static_cast<std::uint16_t>(*address - base_);
        if (offset >= code_.size()) return std::nullopt;
        return offset;
    }

private:
    // The bytes that the ROM reads after the instruction, when it is a RST
    // 0x10 or RST 0x28.
    std::size_t inline_length(const Instruction& in, std::size_t after) const {
        if (!in.whole() || in.row->value != ValueKind::Restart) return 0;
        if (in.value == kRoutineNumber) return 1;
        if (in.value == kScreenOutput) return screen_output_length(code_.subspan(std::min(after, code_.size())));
        return 0;
    }

    bool all_free(std::size_t from, std::size_t count) const {
        const std::size_t to = std::min(from + count, code_.size());
        for (std::size_t k = from; k < to; ++k) {
            if (claims_[k] != Claim::Free) return false;
        }
        return true;
    }

    void mark(std::size_t from, std::size_t count, Claim as) {
        const std::size_t to = std::min(from + count, code_.size());
        for (std::size_t k = from; k < to; ++k) claims_[k] = as;
    }

    // Takes the instruction at offset, and the inline bytes after it, if
    // none of their bytes is taken yet.
    bool claim(std::size_t offset) {
        const Instruction in = decode(code_.subspan(offset), static_cast<std::uint16_t>(base_ + offset));
        const std::size_t after = offset + in.present;
        const std::size_t inline_bytes = inline_length(in, after);
        if (!all_free(offset, in.present + inline_bytes)) return false;
        claims_[offset] = Claim::Start;
        mark(offset + 1, in.present - 1u, Claim::Inside);
        mark(after, inline_bytes, Claim::Inline);
        Step& step = steps_[offset];
        if (const auto reached = offset_of(in.target)) step.reached = static_cast<std::uint32_t>(*reached);
        const std::size_t next = after + inline_bytes;
        if (in.whole() && in.falls_through() && next < code_.size()) step.next = static_cast<std::uint32_t>(next);
        return true;
    }

    void expand(std::size_t offset) {
        expanded_[offset] = 1;
        const Step& step = steps_[offset];
        if (step.reached != Step::kNone) pending_.push_back(step.reached);
        if (step.next != Step::kNone) pending_.push_back(step.next);
    }

    Bytes code_;
    std::uint16_t base_;
    std::vector<Claim> claims_;
    std::vector<std::uint8_t> expanded_;
    std::vector<Step> steps_;  // for each Start
    std::vector<std::size_t> pending_;
};

}  // namespace

std::size_t screen_output_length(Bytes after) {
    std::size_t length = 0;
    for (;;) {
        const std::uint8_t control = byte_at(after, length);
        if (length >= after.size()) return length + 1;
        length += 1;
        if (control >= 0x80 && control <= 0xBF) length += control & 0x1F;
        if ((control & 0x20) == 0) return length;
    }
}

void trace_code(Bytes code, std::uint16_t base, std::span<const std::uint16_t> ran,
                std::span<const std::uint16_t> entries, CodeLabels& labels) {
    Tracer tracer(code, base);
    std::vector<std::size_t> ran_offsets;
    ran_offsets.reserve(ran.size());
    for (const std::uint16_t address : ran) {
        if (const auto offset = tracer.offset_of(address)) ran_offsets.push_back(*offset);
    }
    std::sort(ran_offsets.begin(), ran_offsets.end());
    for (const std::size_t offset : ran_offsets) tracer.add_ran(offset);
    for (const std::uint16_t address : entries) {
        if (const auto offset = tracer.offset_of(address)) tracer.add_entry(*offset);
    }
    tracer.walk();
    tracer.put_labels(labels);
}

}  // namespace brivel

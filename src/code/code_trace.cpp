// Code told from data: the CPU's instructions, then the static walk.
#include "code/code_trace.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "z80/z80_decoder.h"

namespace brivel {

namespace {

constexpr std::uint16_t kScreenOutput = 0x10;
constexpr std::uint16_t kRoutineNumber = 0x28;

// What each byte of the code has become. An instruction that ran is taken
// first, in address order, and gone on from when the walk comes to it;
// one the walk takes it goes on from at once.
enum class Claim : std::uint8_t { Free, Ran, Start, Inside, Inline };

// The walk keeps one byte per byte of the code, the marks it hands back,
// and its pending offsets in 16 bits (code is at most 65,536 bytes): a walk
// over 64 KiB touches every page of what it keeps.
class Tracer {
public:
    Tracer(Bytes code, std::uint16_t base) : code_(code), base_(base), claims_(code.size(), Claim::Free),
                                             marks_(code.size(), 0) {}

    // An instruction the CPU ran: it takes its bytes unless one that ran at
    // a lower address took them first.
    void add_ran(std::size_t offset) {
        if (claim(offset, step_at(offset), Claim::Ran)) pending_.push_back(static_cast<std::uint16_t>(offset));
    }

    void add_entry(std::size_t offset) { pending_.push_back(static_cast<std::uint16_t>(offset)); }

    void walk() {
        while (!pending_.empty()) {
            const std::size_t offset = pending_.back();
            pending_.pop_back();
            if (claims_[offset] == Claim::Free) {
                const Step step = step_at(offset);
                if (claim(offset, step, Claim::Start)) go_on(step);
            } else if (claims_[offset] == Claim::Ran) {
                claims_[offset] = Claim::Start;
                go_on(step_at(offset));
            }
            // Otherwise gone on from already, inside an instruction, or inline bytes.
        }
    }

    void put_labels(CodeLabels& labels) {
        labels.base = base_;
        labels.marks = std::move(marks_);
    }

    std::optional<std::size_t> offset_of(std::optional<std::uint16_t> address) const {
        if (!address) return std::nullopt;
        const auto offset = static_cast<std::uint16_t>(*address - base_);
        if (offset >= code_.size()) return std::nullopt;
        return offset;
    }

private:
    // What the walk needs of the instruction at offset, from one decode.
    struct Step {
        std::size_t present = 0;                // its bytes
        std::size_t taken = 0;                  // and those the ROM reads after it
        std::optional<std::size_t> reached;     // where its jump, call or restart lands
        std::optional<std::size_t> next;        // the instruction after it, when that can run next
    };

    Step step_at(std::size_t offset) const {
        const Instruction in = decode(code_.subspan(offset), static_cast<std::uint16_t>(base_ + offset));
        Step step;
        step.present = in.present;
        step.taken = in.present + inline_length(in, offset + in.present);
        step.reached = offset_of(in.target);
        const std::size_t next = offset + step.taken;
        if (in.whole() && in.falls_through() && next < code_.size()) step.next = next;
        return step;
    }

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
    bool claim(std::size_t offset, const Step& step, Claim as) {
        if (!all_free(offset, step.taken)) return false;
        claims_[offset] = as;
        mark(offset + 1, step.present - 1u, Claim::Inside);
        mark(offset + step.present, step.taken - step.present, Claim::Inline);
        marks_[offset] |= CodeLabels::kStart;
        return true;
    }

    // Where the walk goes from an instruction it took: its jump's, call's or
    // restart's target, and the instruction after it.
    void go_on(const Step& step) {
        if (step.reached) {
            marks_[*step.reached] |= CodeLabels::kReached;
            pending_.push_back(static_cast<std::uint16_t>(*step.reached));
        }
        if (step.next) pending_.push_back(static_cast<std::uint16_t>(*step.next));
    }

    Bytes code_;
    std::uint16_t base_;
    std::vector<Claim> claims_;
    std::vector<std::uint8_t> marks_;  // CodeLabels' marks
    std::vector<std::uint16_t> pending_;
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
    // The addresses wrap past 0xFFFF: no more than 65,536 bytes can be code.
    const Bytes traced = code.first(std::min<std::size_t>(code.size(), 0x10000));
    Tracer tracer(traced, base);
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
    labels.marks.resize(code.size(), 0);
}

}  // namespace brivel

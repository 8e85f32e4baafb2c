// Code told from data: the CPU's instructions, then the static walk.
#include "code/code_trace.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "z80/mtx_restarts.h"
#include "z80/z80_decoder.h"

namespace brivel {

namespace {

// What each byte of the code has become. An instruction that ran is taken
// first, in address order, and gone on from when the walk comes to it;
// one the walk takes it goes on from at once.
enum class Claim : std::uint8_t { Free, Ran, Start, Inside, Inline };

// The bytes of the code that are taken, one bit each, with a bit for each
// 64 of them that holds any: the first taken byte from an offset on is
// found in a few steps however far it lies.
class TakenBytes {
public:
    explicit TakenBytes(std::size_t size) : size_(size), words_((size + 63) / 64, 0), groups_((words_.size() + 63) / 64, 0) {}

    void take(std::size_t offset) {
        words_[offset / 64] |= std::uint64_t{1} << (offset % 64);
        groups_[offset / 4096] |= std::uint64_t{1} << (offset / 64 % 64);
    }

    // The first taken offset at or after from; the code's size when none is.
    std::size_t first_from(std::size_t from) const {
        if (from >= size_) return size_;
        std::size_t word = from / 64;
        if (const std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % 64))) return at(word, bits);
        ++word;
        for (std::size_t group = word / 64; group < groups_.size(); ++group) {
            std::uint64_t held = groups_[group];
            if (group == word / 64) held &= ~std::uint64_t{0} << (word % 64);
            if (held != 0) {
                const std::size_t found = group * 64 + static_cast<std::size_t>(std::countr_zero(held));
                return at(found, words_[found]);
            }
        }
        return size_;
    }

private:
    static std::size_t at(std::size_t word, std::uint64_t bits) {
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

    std::size_t size_;
    std::vector<std::uint64_t> words_;
    std::vector<std::uint64_t> groups_;
};

// The walk keeps a few bytes per byte of the code, the marks it hands back,
// and its pending offsets in 16 bits (code is at most 65,536 bytes): a walk
// over 64 KiB touches every page of what it keeps. Each offset is decoded
// at most once: a claim that fails leaves the offset tried, and it is not
// tried again (what is taken only grows, so it would fail again), and an
// instruction that ran keeps its decode until the walk comes to it.
class Tracer {
public:
    Tracer(Bytes code, std::uint16_t base) : code_(code), base_(base), claims_(code.size(), Claim::Free),
                                             tried_(code.size(), false), taken_(code.size()),
                                             marks_(code.size(), 0), screen_output_ends_(screen_output_ends(code)) {}

    // An instruction the CPU ran: it takes its bytes unless one that ran at
    // a lower address took them first. Offsets come in address order.
    void add_ran(std::size_t offset) {
        tried_[offset] = true;
        const Step step = step_at(offset);
        if (!claim(offset, step, Claim::Ran)) return;
        ran_.push_back({static_cast<std::uint16_t>(offset), step});
        pending_.push_back(static_cast<std::uint16_t>(offset));
    }

    void add_entry(std::size_t offset) { pending_.push_back(static_cast<std::uint16_t>(offset)); }

    void walk() {
        while (!pending_.empty()) {
            const std::size_t offset = pending_.back();
            pending_.pop_back();
            if (claims_[offset] == Claim::Free && !tried_[offset]) {
                tried_[offset] = true;
                const Step step = step_at(offset);
                if (claim(offset, step, Claim::Start)) go_on(step);
            } else if (claims_[offset] == Claim::Ran) {
                claims_[offset] = Claim::Start;
                go_on(ran_step(offset));
            }
            // Otherwise tried already, gone on from, inside an instruction,
            // or inline bytes.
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

    struct RanStep {
        std::uint16_t offset;
        Step step;
    };

    // For each offset, where the bytes the ROM reads after a RST 0x10 end
    // when the first of them is there: what screen_output_length counts,
    // for every offset in one pass from the end.
    static std::vector<std::uint32_t> screen_output_ends(Bytes code) {
        std::vector<std::uint32_t> ends(code.size());
        const auto size = static_cast<std::uint32_t>(code.size());
        for (std::uint32_t at = size; at-- > 0;) {
            const std::uint8_t control = code[at];
            const std::uint32_t next = at + screen_control_length(control);
            if (!another_control_follows(control)) {
                ends[at] = next;
            } else {
                ends[at] = next < size ? ends[next] : next + 1;  // what the code lacks ends it
            }
        }
        return ends;
    }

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

    const Step& ran_step(std::size_t offset) const {
        const auto found = std::lower_bound(ran_.begin(), ran_.end(), offset,
                                            [](const RanStep& ran, std::size_t at) { return ran.offset < at; });
        return found->step;
    }

    // The bytes that the ROM reads after the instruction, when it is a RST
    // 0x10 or RST 0x28.
    std::size_t inline_length(const Instruction& in, std::size_t after) const {
        if (!in.whole() || in.row->value != ValueKind::Restart) return 0;
        if (in.value == kRestartRoutineNumber) return 1;
        if (in.value == kRestartScreenOutput) return after < code_.size() ? screen_output_ends_[after] - after : 1;
        return 0;
    }

    void mark(std::size_t from, std::size_t count, Claim as) {
        const std::size_t to = std::min(from + count, code_.size());
        for (std::size_t k = from; k < to; ++k) {
            claims_[k] = as;
            taken_.take(k);
        }
    }

    // Takes the instruction at offset, and the inline bytes after it, if
    // none of their bytes is taken yet.
    bool claim(std::size_t offset, const Step& step, Claim as) {
        if (taken_.first_from(offset) < std::min(offset + step.taken, code_.size())) return false;
        mark(offset, 1, as);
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
    std::vector<bool> tried_;  // decoded once, by the CPU's instructions or the walk
    TakenBytes taken_;         // the bytes whose claim is not Free
    std::vector<std::uint8_t> marks_;  // CodeLabels' marks
    std::vector<std::uint32_t> screen_output_ends_;
    std::vector<RanStep> ran_;  // the instructions that ran and took their bytes, in address order
    std::vector<std::uint16_t> pending_;
};

}  // namespace

std::size_t screen_output_length(Bytes after) {
    std::size_t length = 0;
    for (;;) {
        const std::uint8_t control = byte_at(after, length);
        if (length >= after.size()) return length + 1;
        length += screen_control_length(control);
        if (!another_control_follows(control)) return length;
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

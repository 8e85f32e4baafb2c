// The tape that a save's own loaders read: the bytes of the file after the
// save's blocks, the place the next block starts, and a record of every
// call of the ROM's tape routine.
//
// On tape a block has no length or checksum of its own; the code that
// calls the routine says how long it is, and each call takes the next bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace brivel {

enum class TapeCallKind { Load, Verify, Save };

// One call of the tape routine.
struct TapeCall {
    TapeCallKind kind = TapeCallKind::Load;
    // File offset of the first byte taken; for a call that takes none, of
    // the byte the tape stood at.
    std::uint64_t file_offset = 0;
    // Bytes used up: the length asked for (DE), or what was left of the
    // tape when that was less. 0 for a SAVE.
    std::uint16_t taken = 0;
    std::uint16_t requested = 0;  // DE
    std::uint16_t address = 0;    // HL: where the block goes, or is read from
    // The instruction (a CALL, a JP, a RET...) that reached the routine.
    std::uint16_t caller = 0;
    // VERIFY only: every byte asked for was on the tape and equal to memory.
    bool matched = false;
};

class Tape {
public:
    Tape() = default;
    // bytes, which the caller keeps alive, start at file_offset in the file.
    Tape(Bytes bytes, std::uint64_t file_offset) : bytes_(bytes), first_offset_(file_offset) {}

    // Takes the next count bytes, or as many as are left, and moves past
    // them.
    Bytes take(std::uint16_t count);

    // File offset of the next byte.
    std::uint64_t position() const { return first_offset_ + next_; }
    std::size_t left() const { return bytes_.size() - next_; }
    bool used_up() const { return next_ == bytes_.size(); }

    void record(const TapeCall& call) { calls_.push_back(call); }
    // In the order the routine was called.
    const std::vector<TapeCall>& calls() const { return calls_; }

private:
    Bytes bytes_;
    std::uint64_t first_offset_ = 0;
    std::size_t next_ = 0;
    std::vector<TapeCall> calls_;
};

}  // namespace brivel

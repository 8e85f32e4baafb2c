// The tape that a save's own loaders read: the bytes of the file after the
// save's blocks, the place the next block starts, and a record of the calls
// of the ROM's tape routine.
//
// On tape a block has no length or checksum of its own; the code that
// calls the routine says how long it is, and each call takes the next bytes.
//
// The real machine's tape starts with the save itself, which the ROM's own
// LOAD "" reads: its first own_length bytes (set_own_length) are the save's
// own blocks. A call that starts in them reads bytes of the file's own, as
// the stand-in machine puts them in memory before its runs: they count as
// kFromFile, and the call is no block of the tape's (not in calls()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "mtx/run_record.h"

namespace brivel {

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

    // The first count bytes are the save's own (see above).
    void set_own_length(std::size_t count) { own_length_ = count; }
    // A call that asks for requested bytes now is one of the save's own
    // LOAD: the next byte is one of the save's own, or the own part has just
    // been read, no other call was made since, and the call reads nothing (a
    // LOAD of a save with no variables asks for 0 bytes last).
    bool own_call(std::uint16_t requested) const {
        if (next_ < own_length_) return true;
        return requested == 0 && own_length_ != 0 && next_ == own_length_ && calls_.empty() && empty_calls_ == 0;
    }

    // Keeps a call that read bytes; one that read none is counted, and a
    // SAVE (which reads nothing) passed over: code can call the routine for
    // nothing as often as its budget allows. A call that started in the own
    // part is counted among reads() only.
    void record(const TapeCall& call, bool own = false);
    // Every call that read bytes, own or not, and the last of them.
    std::size_t reads() const { return reads_; }
    const TapeCall& last_read() const { return last_read_; }
    // The BASIC line whose entry into the code makes the calls from now on.
    void set_line(std::optional<std::uint16_t> line) { line_ = line; }
    // The calls that read bytes, in the order the routine was called.
    const std::vector<TapeCall>& calls() const { return calls_; }
    std::uint32_t empty_calls() const { return empty_calls_; }
    // The last byte taken, 0 before any.
    std::uint8_t last_byte() const { return next_ == 0 ? 0 : bytes_[next_ - 1]; }

private:
    Bytes bytes_;
    std::uint64_t first_offset_ = 0;
    std::size_t next_ = 0;
    std::vector<TapeCall> calls_;
    std::uint32_t empty_calls_ = 0;
    std::optional<std::uint16_t> line_;
    std::size_t own_length_ = 0;
    std::size_t reads_ = 0;
    TapeCall last_read_{};
};

}  // namespace brivel

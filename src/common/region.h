// A walk through one region of a save: the region's bytes, the index of the
// next byte in them and the MTX address that byte was saved from, which
// every read and every skip moves on together.
//
// Both move as the MTX and the listing count: the address modulo 65536, the
// index as a 16-bit count too, so that a walk that passes index 0xFFFF goes
// on from index 0. A byte at an index the region does not hold reads as
// zero, so a malformed file changes what is printed but never which memory
// is touched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/bytes.h"

namespace brivel {

class Region {
public:
    Region() = default;
    // The walk stands at index of bytes, whose MTX address is address.
    Region(Bytes bytes, std::uint16_t address, std::uint16_t index = 0)
        : bytes_(bytes), index_(index), address_(address) {}

    Bytes bytes() const { return bytes_; }
    std::uint16_t index() const { return index_; }
    std::uint16_t address() const { return address_; }

    // The bytes from the next one to the region's end; negative once the
    // walk has gone past it. A BASIC line's count of bytes still to come.
    int left() const { return static_cast<int>(bytes_.size()) - static_cast<int>(index_); }

    // The bytes from the next one to the end of the buffer; none once the
    // walk has gone past it.
    Bytes ahead() const { return index_ < bytes_.size() ? bytes_.subspan(index_) : Bytes(); }

    // The byte ahead bytes on from the next one, without moving.
    std::uint8_t peek(std::size_t ahead = 0) const { return byte_at(bytes_, std::size_t{index_} + ahead); }

    std::uint8_t read_byte() {
        const std::uint8_t byte = byte_at(bytes_, index_);
        skip(1);
        return byte;
    }

    // A word, low byte first, from the next two bytes of the buffer: at
    // index 0xFFFF the second lies past any region and reads as zero.
    std::uint16_t read_word() {
        const std::uint16_t word = word_at(bytes_, index_);
        skip(2);
        return word;
    }

    // Moves past count bytes without reading them.
    void skip(std::uint16_t count) {
        index_ = static_cast<std::uint16_t>(index_ + count);
        address_ = static_cast<std::uint16_t>(address_ + count);
    }

private:
    Bytes bytes_;
    std::uint16_t index_ = 0;
    std::uint16_t address_ = 0;
};

}  // namespace brivel

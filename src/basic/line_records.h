// The BasicLine records of a program area held in memory, and the ASSEM
// block a line may carry: the one reading of a line's bytes that the
// listing and the walk of BASIC's order share.
//
// A record is its length word (the whole record, these two bytes
// included), the line number and the body; records follow one another
// without gaps. A line whose body holds the CODE token carries an ASSEM
// block from there to the record's end: the code size word, the code, the
// symbol table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"

namespace brivel {

struct LineRecord {
    std::size_t index = 0;      // of the length word, in the area's bytes
    std::uint16_t address = 0;  // the MTX address of the length word
    std::uint16_t length = 0;   // the length word
    std::uint16_t number = 0;
    Bytes body;                 // after the line number, to the record's end

    std::uint16_t body_address() const { return static_cast<std::uint16_t>(address + 4); }
};

// Whether a walk through a program area that ends at the address end takes
// the record of length bytes at address: one with room for its line
// number that ends inside the area. A walk stops before any other, whose
// bytes are the first of the arrays.
constexpr bool record_in_area(std::uint32_t address, int length, std::uint32_t end) {
    return length >= 4 && address + static_cast<std::uint32_t>(length) <= end;
}

// The records of a program area, whose bytes lie from origin on, from the
// one at first_line up to the first that record_in_area does not take (or
// the area's end, at most 0xFFFF). None when first_line lies outside them.
std::vector<LineRecord> program_area_lines(Bytes area, std::uint16_t origin, std::uint16_t first_line);

// Where a line's ASSEM block starts: the index in body of its first CODE
// token, wherever it stands, as the listing finds it.
std::optional<std::size_t> assem_token_in(Bytes body);

// The address of an ASSEM block's first code byte, the one BASIC jumps to,
// given the bytes after the CODE token and the address of the first of
// them: past the code size word. None when the line has no room for the
// word or the block holds no code (size 0).
std::optional<std::uint16_t> assem_code_address(Bytes after_token, std::uint16_t after_token_address);

}  // namespace brivel

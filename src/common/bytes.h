// Checked reads of region buffers. A byte that a malformed file would place
// outside its buffer reads as zero, so bad input can change what is printed
// but never which memory is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

namespace brivel {

using Bytes = std::span<const std::uint8_t>;

inline std::uint8_t byte_at(Bytes buffer, std::size_t index) {
    return index < buffer.size() ? buffer[index] : 0;
}

// MTX words are 16-bit, low byte first.
inline std::uint16_t word_at(Bytes buffer, std::size_t index) {
    return static_cast<std::uint16_t>(byte_at(buffer, index) | (byte_at(buffer, index + 1) << 8));
}

// Bytes of the file as they stand in MTX memory, from address on.
struct HeldBytes {
    std::uint16_t address = 0;
    Bytes bytes;
};

// Whether every byte of bytes (none or more) holds the same value.
inline bool all_one_value(Bytes bytes) {
    for (const std::uint8_t byte : bytes) {
        if (byte != bytes[0]) return false;
    }
    return true;
}

constexpr bool is_printable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// Makes a zero-filled region buffer; false when the memory cannot be had, for
// the stage to report with its own message.
inline bool allocate_region(std::vector<std::uint8_t>& buffer, std::size_t size) {
    try {
        buffer.assign(size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace brivel

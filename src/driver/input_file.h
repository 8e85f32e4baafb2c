// The MTX file being listed, read once from front to back. It is either a
// file on disk or bytes in memory (a pipe's contents, a test's, a fuzzer's).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace brivel {

struct InputFile {
    std::FILE* stream = nullptr;           // a seekable file on disk, or
    std::vector<std::uint8_t> owned;       // the bytes read from a pipe, and
    std::span<const std::uint8_t> memory;  // the bytes in memory being read
    std::uint64_t size = 0;                // file_size: taken once at opening
    std::uint64_t position = 0;            // bytes consumed so far
    // Bytes given back with unread_bytes, read again before the rest.
    std::uint8_t returned[2] = {};
    std::size_t returned_count = 0;
};

// Input over bytes the caller keeps alive.
InputFile input_from_memory(std::span<const std::uint8_t> bytes);

// Opens path for listing. A stream that cannot seek (a pipe, a process
// substitution) is read whole first, so that it lists as a file holding the
// same bytes would. Returns false for a path that cannot be opened or read,
// a directory among them.
bool open_input(const std::string& path, InputFile& file);
void close_input(InputFile& file);

// The next byte, 0..255, or -1 once the file has ended.
int read_byte(InputFile& file);

// Reads up to destination.size() bytes; the ones the file no longer has are
// left as they were. Returns the number read.
std::size_t read_bytes(InputFile& file, std::span<std::uint8_t> destination);

// Reads one region of size bytes into a zero-filled buffer; bytes the file
// no longer has stay zero. When the buffer cannot be made, prints "Could not
// alloc memory for <region> (<size>)." and returns false, having read nothing.
bool read_region(InputFile& file, std::uint16_t size, std::vector<std::uint8_t>& buffer, const char* region);

// Gives back bytes just read (at most two: a record's length word that a
// stage looked at and left for the next), so that the next reads return
// them again, in the same order.
void unread_bytes(InputFile& file, std::span<const std::uint8_t> bytes);

// A header byte or word: the bytes past the end of the file read as zero.
std::uint8_t read_header_byte(InputFile& file);
std::uint16_t read_header_word(InputFile& file);

}  // namespace brivel

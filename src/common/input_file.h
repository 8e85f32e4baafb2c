// The MTX file being listed, read once from front to back. It is a file on
// disk, a stream that cannot seek (a pipe, a process substitution), read as
// it comes and never held whole, or bytes in memory (a test's, a fuzzer's).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace brivel {

struct InputFile {
    std::FILE* stream = nullptr;           // a file on disk or a stream, or
    std::span<const std::uint8_t> memory;  // the bytes in memory being read
    bool size_known = true;                // false for a stream that cannot seek
    std::uint64_t size = 0;                // file_size, when known: taken once at opening
    std::uint64_t position = 0;            // bytes consumed so far
    // Bytes given back with unread_bytes, read again before the rest.
    std::uint8_t returned[2] = {};
    std::size_t returned_count = 0;
};

// Input over bytes the caller keeps alive.
InputFile input_from_memory(std::span<const std::uint8_t> bytes);

// Opens path for listing. The size of a file is taken here; a stream that
// cannot seek (a pipe, a process substitution) is read as it comes, and its
// size is known only once it has been read to its end (read_to_end).
// Returns false for a path that cannot be opened or read, a directory among
// them.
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

// Reads the file to its end and returns the number of bytes that were left.
// The first keep of them (fewer if the file has fewer) are appended to kept;
// the rest are counted without being kept, so the memory this takes does not
// grow with the file. Should kept's memory run out, the bytes from there on
// are counted only, and kept holds fewer than it was asked to.
std::uint64_t read_to_end(InputFile& file, std::vector<std::uint8_t>& kept, std::size_t keep);

// A header byte or word: the bytes past the end of the file read as zero.
std::uint8_t read_header_byte(InputFile& file);
std::uint16_t read_header_word(InputFile& file);

}  // namespace brivel

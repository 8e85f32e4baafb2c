// The MTX file being listed, read once from front to back. It is a file on
// disk, a stream that cannot seek (a pipe, a process substitution), read as
// it comes and never held whole, or bytes in memory (a test's, a fuzzer's).
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace brivel {

inline constexpr std::uint64_t kNeverFails = std::numeric_limits<std::uint64_t>::max();

struct InputFile {
    std::FILE* stream = nullptr;           // a file on disk or a stream, or
    std::span<const std::uint8_t> memory;  // the bytes in memory being read
    bool size_known = true;                // false for a stream that cannot seek
    std::uint64_t size = 0;                // file_size, when known: taken once at opening
    std::uint64_t position = 0;            // bytes consumed so far
    // Bytes taken from the file but not yet consumed: given back with
    // unread_bytes or looked at ahead with peek_bytes. They are read again
    // before the rest, from ahead_next on.
    std::vector<std::uint8_t> ahead;
    std::size_t ahead_next = 0;
    // Set once a region has been found to end past the end of the file and
    // said so (report_file_end): the regions after it have no bytes.
    bool ended_in_region = false;
    // Bytes in memory that fail to read from this offset on, as a disk does
    // at a bad sector (for tests).
    std::uint64_t fails_at = kNeverFails;
    int failure_error = 0;
};

// Thrown by every read when the file cannot be read (a bad sector, a stream
// that fails): what the listing would show from there on is not the file's,
// so the run ends. run_program reports it with finish_read_error.
struct ReadFailed {
    int error = 0;  // errno
};

// Input over bytes the caller keeps alive.
InputFile input_from_memory(std::span<const std::uint8_t> bytes);

// Input over bytes whose reads fail with error once they reach offset.
InputFile input_failing_at(std::span<const std::uint8_t> bytes, std::uint64_t offset, int error);

// Opens path for listing. The size of a file is taken here; a stream that
// cannot seek (a pipe, a process substitution) is read as it comes, and its
// size is known only once it has been read to its end (read_to_end).
// Returns false for a path that cannot be opened or read, a directory among
// them.
bool open_input(const std::string& path, InputFile& file);
void close_input(InputFile& file);

// An input closed however the run ends, a failed write or a failed
// allocation included.
class OpenInput {
public:
    OpenInput() = default;
    ~OpenInput() { close_input(file); }
    OpenInput(const OpenInput&) = delete;
    OpenInput& operator=(const OpenInput&) = delete;
    InputFile file;
};

// The next byte, 0..255, or -1 once the file has ended.
int read_byte(InputFile& file);

// Reads up to destination.size() bytes; the ones the file no longer has are
// left as they were. Returns the number read.
std::size_t read_bytes(InputFile& file, std::span<std::uint8_t> destination);

// The next count bytes (fewer where the file ends), without consuming them:
// the reads after it return them again.
std::span<const std::uint8_t> peek_bytes(InputFile& file, std::size_t count);

// Reads one region of size bytes into buffer, which then holds the bytes the
// file has of it: all size of them, or fewer when the file ends inside the
// region. When the buffer cannot be made, prints "Could not alloc memory for
// <region> (<size>)." and throws std::bad_alloc, having read nothing: a
// region left unread would put every later one at the wrong bytes.
void read_region(InputFile& file, std::uint16_t size, std::vector<std::uint8_t>& buffer, const char* region);

// Says that the file ends missing bytes before the end of the region being
// listed: "The file ends <missing> bytes before the end of this region."
void say_file_ends(std::uint32_t missing);

// Says so (say_file_ends) and marks the file as ended: the stages after it
// print their headings only.
void report_file_end(InputFile& file, std::uint32_t missing);

// Gives back bytes just read (a record's length word that a stage looked at
// and left for the next), so that the next reads return them again, in the
// same order.
void unread_bytes(InputFile& file, std::span<const std::uint8_t> bytes);

// Reads the file to its end and returns the number of bytes that were left.
// The first keep of them (fewer if the file has fewer) are appended to kept;
// the rest are counted without being kept, so the memory this takes does not
// grow with the file. Should kept's memory run out, it throws
// std::bad_alloc: a listing of fewer bytes than the file has would say that
// the file ends where it does not.
std::uint64_t read_to_end(InputFile& file, std::vector<std::uint8_t>& kept, std::size_t keep);

// A header byte or word: the bytes past the end of the file read as zero.
std::uint8_t read_header_byte(InputFile& file);
std::uint16_t read_header_word(InputFile& file);

}  // namespace brivel

#include "common/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <sys/stat.h>

#include "common/bytes.h"
#include "common/options.h"
#include "common/output.h"

namespace brivel {

namespace {

std::size_t held_ahead(const InputFile& file) { return file.ahead.size() - file.ahead_next; }

// Reads up to destination.size() bytes from the file itself, after the
// bytes held ahead. A read that fails throws ReadFailed.
std::size_t read_source(InputFile& file, std::span<std::uint8_t> destination) {
    if (destination.empty()) return 0;
    if (file.stream != nullptr) {
        errno = 0;
        std::size_t got = std::fread(destination.data(), 1, destination.size(), file.stream);
        if (got < destination.size() && std::ferror(file.stream) != 0) throw ReadFailed{errno != 0 ? errno : EIO};
        return got;
    }
    const std::uint64_t at = file.position + held_ahead(file);
    if (at >= file.memory.size()) return 0;
    const std::size_t got = std::min<std::size_t>(destination.size(), file.memory.size() - at);
    if (file.fails_at != kNeverFails && at + got > file.fails_at) throw ReadFailed{file.failure_error};
    std::memcpy(destination.data(), file.memory.data() + at, got);
    return got;
}

}  // namespace

InputFile input_from_memory(std::span<const std::uint8_t> bytes) {
    InputFile file;
    file.memory = bytes;
    file.size = bytes.size();
    return file;
}

InputFile input_failing_at(std::span<const std::uint8_t> bytes, std::uint64_t offset, int error) {
    InputFile file = input_from_memory(bytes);
    file.fails_at = offset;
    file.failure_error = error;
    return file;
}

bool open_input(const std::string& path, InputFile& file) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) return false;
    // A directory opens for reading on Linux; it is still no file to list.
    struct stat status;
    if (fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(stream);
        return false;
    }

    file = InputFile{};
    file.stream = stream;
    file.size_known = false;
    if (std::fseek(stream, 0, SEEK_END) == 0) {
        long end = std::ftell(stream);
        if (end >= 0 && std::fseek(stream, 0, SEEK_SET) == 0) {
            file.size_known = true;
            file.size = static_cast<std::uint64_t>(end);
        }
    }
    std::clearerr(stream);

    // Something that opens but cannot be read is no file to list.
    int first = std::fgetc(stream);
    if (std::ferror(stream) != 0) {
        std::fclose(stream);
        file = InputFile{};
        return false;
    }
    if (first != EOF) std::ungetc(first, stream);
    return true;
}

void close_input(InputFile& file) {
    if (file.stream != nullptr) std::fclose(file.stream);
    file = InputFile{};
}

int read_byte(InputFile& file) {
    if (held_ahead(file) != 0) {
        ++file.position;
        return file.ahead[file.ahead_next++];
    }
    if (file.stream != nullptr) {
        errno = 0;
        int c = std::fgetc(file.stream);
        if (c == EOF) {
            if (std::ferror(file.stream) != 0) throw ReadFailed{errno != 0 ? errno : EIO};
            return -1;
        }
        ++file.position;
        return c;
    }
    // In memory, with nothing held ahead, the next byte is at the position.
    if (file.position >= file.memory.size()) return -1;
    if (file.position >= file.fails_at) throw ReadFailed{file.failure_error};
    return file.memory[file.position++];
}

std::size_t read_bytes(InputFile& file, std::span<std::uint8_t> destination) {
    const std::size_t from_ahead = std::min(destination.size(), held_ahead(file));
    if (from_ahead != 0) {
        std::memcpy(destination.data(), file.ahead.data() + file.ahead_next, from_ahead);
        file.ahead_next += from_ahead;
        if (held_ahead(file) == 0) {
            file.ahead.clear();
            file.ahead_next = 0;
        }
    }
    file.position += from_ahead;
    const std::size_t fresh = read_source(file, destination.subspan(from_ahead));
    file.position += fresh;
    return from_ahead + fresh;
}

std::span<const std::uint8_t> peek_bytes(InputFile& file, std::size_t count) {
    file.ahead.erase(file.ahead.begin(), file.ahead.begin() + static_cast<std::ptrdiff_t>(file.ahead_next));
    file.ahead_next = 0;
    if (file.ahead.size() < count) {
        // Read past the bytes already ahead, then keep them with those.
        std::vector<std::uint8_t> more(count - file.ahead.size());
        std::size_t got = 0;
        for (std::size_t n; got < more.size() && (n = read_source(file, std::span(more).subspan(got))) > 0;) {
            got += n;
        }
        file.ahead.insert(file.ahead.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return {file.ahead.data(), std::min(count, file.ahead.size())};
}

void unread_bytes(InputFile& file, std::span<const std::uint8_t> bytes) {
    if (file.ahead_next >= bytes.size()) {
        file.ahead_next -= bytes.size();
        std::memcpy(file.ahead.data() + file.ahead_next, bytes.data(), bytes.size());
    } else {
        file.ahead.erase(file.ahead.begin(), file.ahead.begin() + static_cast<std::ptrdiff_t>(file.ahead_next));
        file.ahead.insert(file.ahead.begin(), bytes.begin(), bytes.end());
        file.ahead_next = 0;
    }
    file.position -= bytes.size();
}

void read_region(InputFile& file, std::uint16_t size, std::vector<std::uint8_t>& buffer, const char* region) {
    if (!allocate_region(buffer, size)) {
        out_format("Could not alloc memory for %s (%d).\n", region, size);
        throw std::bad_alloc();
    }
    // A stream can hand over fewer bytes than asked before its end.
    std::size_t got = 0;
    for (std::size_t n; got < buffer.size() && (n = read_bytes(file, std::span(buffer).subspan(got))) > 0;) got += n;
    buffer.resize(got);
}

void say_file_ends(std::uint32_t missing) {
    out_format("The file ends %u bytes before the end of this region.\n", static_cast<unsigned>(missing));
}

void report_file_end(InputFile& file, std::uint32_t missing) {
    if (!options.program_text) say_file_ends(missing);
    file.ended_in_region = true;
}

std::uint64_t read_to_end(InputFile& file, std::vector<std::uint8_t>& kept, std::size_t keep) {
    // A file whose size is known takes its memory at once, not twice over
    // as it grows.
    if (file.size_known && file.size > file.position) {
        kept.reserve(kept.size() + static_cast<std::size_t>(std::min<std::uint64_t>(keep, file.size - file.position)));
    }
    std::uint8_t chunk[1 << 14];
    std::uint64_t total = 0;
    for (std::size_t got; (got = read_bytes(file, chunk)) > 0;) {
        // Nothing is written until the end: a reader that has gone away is
        // looked for instead, so that a stream without end is not read on
        // for no one.
        out_check_reader();
        total += got;
        const std::size_t take = std::min(got, keep);
        kept.insert(kept.end(), chunk, chunk + take);
        keep -= take;
    }
    return total;
}

std::uint8_t read_header_byte(InputFile& file) {
    int c = read_byte(file);
    return c < 0 ? 0 : static_cast<std::uint8_t>(c);
}

std::uint16_t read_header_word(InputFile& file) {
    std::uint8_t low = read_header_byte(file);
    std::uint8_t high = read_header_byte(file);
    return static_cast<std::uint16_t>(low | (high << 8));
}

}  // namespace brivel

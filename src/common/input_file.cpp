#include "common/input_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/stat.h>

#include "common/bytes.h"
#include "common/output.h"

namespace brivel {

InputFile input_from_memory(std::span<const std::uint8_t> bytes) {
    InputFile file;
    file.memory = bytes;
    file.size = bytes.size();
    return file;
}

bool open_input(const std::string& path, InputFile& file) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) return false;
    // A directory opens for reading on Linux; it is still no file to list.
    // (fstat, not std::filesystem, which would bring the C++ library's
    // locale and stream code into the program with it.)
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
    if (file.returned_count != 0) {
        std::uint8_t byte = file.returned[0];
        file.returned[0] = file.returned[1];
        --file.returned_count;
        ++file.position;
        return byte;
    }
    if (file.stream != nullptr) {
        int c = std::fgetc(file.stream);
        if (c == EOF) return -1;
        ++file.position;
        return c;
    }
    if (file.position >= file.memory.size()) return -1;
    return file.memory[file.position++];
}

std::size_t read_bytes(InputFile& file, std::span<std::uint8_t> destination) {
    std::size_t got = 0;
    while (got < destination.size() && file.returned_count != 0) {
        destination[got++] = static_cast<std::uint8_t>(read_byte(file));
    }
    destination = destination.subspan(got);
    if (destination.empty()) return got;
    std::size_t fresh = 0;
    if (file.stream != nullptr) {
        fresh = std::fread(destination.data(), 1, destination.size(), file.stream);
    } else if (file.position < file.memory.size()) {
        fresh = std::min<std::size_t>(destination.size(), file.memory.size() - file.position);
        std::memcpy(destination.data(), file.memory.data() + file.position, fresh);
    }
    file.position += fresh;
    return got + fresh;
}

void unread_bytes(InputFile& file, std::span<const std::uint8_t> bytes) {
    std::size_t count = std::min(bytes.size(), sizeof file.returned - file.returned_count);
    // The bytes go in front of any still waiting to be read again.
    for (std::size_t k = file.returned_count; k-- > 0;) file.returned[k + count] = file.returned[k];
    for (std::size_t k = 0; k < count; ++k) file.returned[k] = bytes[k];
    file.returned_count += count;
    file.position -= count;
}

bool read_region(InputFile& file, std::uint16_t size, std::vector<std::uint8_t>& buffer, const char* region) {
    if (!allocate_region(buffer, size)) {
        out_format("Could not alloc memory for %s (%d).\n", region, size);
        return false;
    }
    read_bytes(file, buffer);
    return true;
}

std::uint64_t read_to_end(InputFile& file, std::vector<std::uint8_t>& kept, std::size_t keep) {
    std::uint8_t chunk[1 << 14];
    std::uint64_t total = 0;
    bool keeping = true;
    for (std::size_t got; (got = read_bytes(file, chunk)) > 0;) {
        total += got;
        if (!keeping || keep == 0) continue;
        std::size_t take = std::min(got, keep);
        try {
            kept.insert(kept.end(), chunk, chunk + take);
            keep -= take;
        } catch (const std::bad_alloc&) {
            keeping = false;
        }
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

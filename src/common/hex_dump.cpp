#include "common/hex_dump.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "common/number_writers.h"
#include "common/output.h"

namespace brivel {

namespace {

// A row line: "0x%04X ", sixteen cells of "%02X " (three spaces for a cell
// past the last byte), a tab, the 16-character column and the line end.
constexpr std::size_t kRowLength = 7 + 16 * 3 + 1 + 16 + 1;

// Rows are formatted into a block of this many and handed to the output layer
// a block at a time.
constexpr std::size_t kRowsPerBlock = 64;

// The character each byte shows in the row's column.
constexpr auto kShown = [] {
    std::array<char, 256> shown{};
    for (std::size_t b = 0; b < shown.size(); ++b) {
        shown[b] = is_printable(static_cast<std::uint8_t>(b)) ? static_cast<char>(b) : '.';
    }
    return shown;
}();

char* put_row(char* out, std::uint16_t address, const std::uint8_t* bytes, std::size_t cells) {
    out = put_address(out, address);
    *out++ = ' ';
    for (std::size_t i = 0; i < cells; ++i) {
        out = put_hex_byte(out, bytes[i]);
        *out++ = ' ';
    }
    std::memset(out, ' ', 3 * (16 - cells));
    out += 3 * (16 - cells);
    *out++ = '\t';
    for (std::size_t i = 0; i < cells; ++i) *out++ = kShown[bytes[i]];
    std::memset(out, ' ', 16 - cells);
    out += 16 - cells;
    *out++ = '\n';
    return out;
}

}  // namespace

void hex_dump(std::string_view heading, Region& region, std::uint16_t count) {
    out_text(heading);
    if (count == 0) {
        out_text("\n\n");
        out_flush();
        return;
    }
    // A row's character column is printed where the next row begins, so the
    // line after the heading holds only the tab before the empty column of
    // the row before the first; from then on every row line carries its own.
    out_text("\n\t\n");

    std::array<char, kRowsPerBlock * kRowLength> block;
    char* out = block.data();
    Region& walk = region;
    const Bytes buffer = walk.bytes();
    std::uint8_t row[16];
    for (std::uint32_t done = 0; done < count;) {
        const auto cells = static_cast<std::uint16_t>(std::min<std::uint32_t>(16, count - done));
        const std::uint16_t address = walk.address();
        const std::size_t index = walk.index();
        const std::uint8_t* bytes = row;
        if (index + cells <= buffer.size() && index + cells <= 0x10000) {
            bytes = buffer.data() + index;  // the whole row lies in the buffer
            walk.skip(cells);
        } else {
            for (std::size_t i = 0; i < cells; ++i) row[i] = walk.read_byte();
        }
        out = put_row(out, address, bytes, cells);
        done += cells;
        if (out == block.data() + block.size()) {
            out_text({block.data(), block.size()});
            out = block.data();
        }
    }
    *out++ = '\n';
    out_text({block.data(), static_cast<std::size_t>(out - block.data())});
    out_flush();
}

void dump_if(bool print, std::string_view heading, Region& walk, std::uint16_t count) {
    if (print) {
        hex_dump(heading, walk, count);
        return;
    }
    walk.skip(count);
    out_flush();
}

namespace {

void print_final_dump(std::uint16_t address, Bytes buffer, std::uint16_t count) {
    Region walk(buffer, address);
    hex_dump("Remaining File Dump:", walk, count);
    out_text("\n");
    out_flush();
}

// The dump shows the rest of the file modulo 65536; whatever that leaves out
// is at least named.
void print_left_out(std::uint64_t rest, std::uint16_t dumped) {
    if (rest <= dumped) return;
    out_format("The last %llu bytes of the file are not listed.\n", static_cast<unsigned long long>(rest - dumped));
    out_flush();
}

}  // namespace

void dump_remaining(InputFile& file, std::uint16_t address, std::uint16_t from, std::uint16_t to) {
    const auto count = static_cast<std::uint16_t>(to - from);
    std::vector<std::uint8_t> buffer;
    read_region(file, count, buffer, "memory");
    // Only the bytes the file holds are dumped: none is made up for the
    // rest, which is counted instead.
    print_final_dump(address, buffer, static_cast<std::uint16_t>(buffer.size()));
    if (buffer.size() < count) {
        report_file_end(file, static_cast<std::uint32_t>(count - buffer.size()));
        out_flush();
    }
}

void dump_rest_of_file(InputFile& file) {
    const std::uint64_t position = file.position;
    if (file.size_known) {
        const auto from = static_cast<std::uint16_t>(position);
        const auto to = static_cast<std::uint16_t>(file.size);
        dump_remaining(file, 0, from, to);
        if (file.size > position) print_left_out(file.size - position, static_cast<std::uint16_t>(to - from));
        return;
    }
    // A stream's size is known once it has ended: its rest is read through,
    // keeping no more than the dump can show. The listing so far is handed
    // on first, since the stream's end may be long in coming, or never come.
    out_flush();
    std::vector<std::uint8_t> kept;
    const std::uint64_t rest = read_to_end(file, kept, 0xFFFF);
    const auto count = static_cast<std::uint16_t>(rest);
    print_final_dump(0, kept, count);
    print_left_out(rest, count);
}

}  // namespace brivel

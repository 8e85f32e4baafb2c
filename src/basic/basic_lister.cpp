#include "basic/basic_lister.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "assem/assem_block.h"
#include "basic/token_table.h"
#include "common/bytes.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"
#include "image/program_area.h"

namespace brivel {

namespace {

constexpr std::uint8_t kLineEnd = 0xFF;
constexpr std::uint8_t kNoKeyword = 0xFE;
constexpr std::uint16_t kLengthWord = 2;

// One byte of a line body, other than the CODE token.
void print_body_byte(std::uint8_t byte) {
    if (byte == 0x00) return;
    if (byte < 0x20) {
        // A control code shows as the letter it is typed with (0x01 is A).
        out_file_byte(static_cast<std::uint8_t>(byte + 0x40));
    } else if (byte < 0x80) {
        out_file_byte(byte);
    } else if (byte == kLineEnd) {
        out_char('\n');
    } else if (byte == kNoKeyword) {
        out_text("[FE]");
    } else {
        out_text(token_text(byte));
    }
}

// The body of a line, from the walk's byte after the line number to the end
// of the line.
// at_line_start tells whether what was printed ends a line.
int list_body(Region& walk, bool& at_line_start) {
    at_line_start = false;
    while (walk.left() > 0) {
        std::uint8_t byte = walk.read_byte();
        if (byte == kCodeToken) {
            at_line_start = true;  // the label listing ends its own lines
            return list_assem_block(walk) != 0 ? -1 : 0;
        }
        print_body_byte(byte);
        at_line_start = byte == kLineEnd;
    }
    return 0;
}

// One record after its length word, from the cursor's address: the line
// number and the body. The cursor ends past the bytes consumed. When the
// file ends inside the record, the bytes it holds are listed (the line
// number only when both its bytes are there) and missing gets the count of
// those it lacks. Returns 0, or -1 for a length word below 2 or when the
// ASSEM block lister fails.
int list_line(InputFile& file, std::uint16_t& cursor, int length, std::vector<std::uint8_t>& line,
              std::uint32_t& missing) {
    int remaining = length - 2;
    std::vector<std::uint8_t>().swap(line);  // one line buffer at a time
    if (remaining < 0) {
        out_format("Could not alloc memory for BASIC line (%d).\n", remaining);
        return -1;
    }
    if (!allocate_region(line, static_cast<std::size_t>(remaining))) {
        out_format("Could not alloc memory for BASIC line (%d).\n", remaining);
        throw std::bad_alloc();
    }
    line.resize(read_bytes(file, line));
    missing = static_cast<std::uint32_t>(remaining) - static_cast<std::uint32_t>(line.size());

    // The walk's count left is the line's count of bytes still to come.
    Region walk(line, cursor);
    int result = 0;
    bool at_line_start = !options.basic_debug;
    if (walk.left() < 2) {
        // No room for a line number: the record is passed over whole.
        if (missing == 0) out_format("Short BASIC line (length %d).\n", length);
        walk.skip(static_cast<std::uint16_t>(walk.left()));
    } else {
        out_decimal(walk.read_word());
        out_char(' ');
        result = list_body(walk, at_line_start);
    }
    cursor = walk.address();
    // The note on the file's end starts a line of its own.
    if (missing != 0 && !at_line_start) out_char('\n');
    return result;
}

// The -B start of a record at the cursor, which then moves past its length
// word: that word is read from the file, the rest of the record into the
// line's buffer.
void start_record(std::uint16_t& cursor, int length) {
    if (options.basic_debug) {
        out_char('[');
        out_hex(cursor, 4);
        out_text("]: {");
        out_hex(static_cast<std::uint32_t>(length), 4);
        out_text("}: ");
    }
    cursor = static_cast<std::uint16_t>(cursor + kLengthWord);
}

// The length word of the next record, or -1 when the file ends at it or
// inside it (low is then -1, or the one byte the file has).
int read_length_word(InputFile& file, int& low, int& high) {
    low = read_byte(file);
    high = low < 0 ? -1 : read_byte(file);
    return high < 0 ? -1 : low + 256 * high;
}

// The lines of a program area, from the cursor while it is below end
// (BASBOT with -a, or the origin of a hidden program, up to origin +
// ARRTOP). The walk ends, with no message, before a record whose length
// word is below 4 or that would reach past end: its bytes are the first of
// the arrays, read again by the array area.
int walk_program_area(InputFile& file, std::uint16_t& cursor, std::uint32_t end) {
    std::vector<std::uint8_t> line;
    while (cursor < end) {
        int low = 0, high = 0;
        int length = read_length_word(file, low, high);
        if (length < 0) {
            // The file ends here; the array area says so.
            if (low >= 0) unread_bytes(file, std::array{static_cast<std::uint8_t>(low)});
            break;
        }
        if (length < 4 || cursor + static_cast<std::uint32_t>(length) > end) {
            unread_bytes(file, std::array{static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)});
            break;
        }
        start_record(cursor, length);
        std::uint32_t missing = 0;
        int result = list_line(file, cursor, length, line, missing);
        if (missing != 0) {
            report_file_end(file, end - cursor);
            break;
        }
        if (result != 0) return -1;
    }
    out_flush();
    return 0;
}

// The end of a program area of arrtop bytes from origin, kept below 0x10000.
std::uint32_t program_area_end(std::uint16_t origin, std::uint16_t arrtop) {
    return std::min<std::uint32_t>(origin + std::uint32_t{arrtop}, 0xFFFF);
}

}  // namespace

int list_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t basbot, std::uint16_t end) {
    cursor = basbot;
    out_text("Basic:\n\n");
    if (file.ended_in_region) {
        out_flush();
        return 0;
    }

    std::vector<std::uint8_t> line;
    while (cursor < end) {
        int low = 0, high = 0;
        int length = read_length_word(file, low, high);
        if (length < 0) {
            // No byte is made up for a length word the file does not have.
            report_file_end(file, static_cast<std::uint32_t>(end - cursor) - (low >= 0 ? 1u : 0u));
            break;
        }
        const std::uint32_t line_end = std::uint32_t{cursor} + static_cast<std::uint32_t>(length);
        start_record(cursor, length);
        std::uint32_t missing = 0;
        int result = list_line(file, cursor, length, line, missing);
        if (missing != 0) {
            // The program ends at BASTOP, or at the end of this line when
            // it reaches further.
            report_file_end(file, missing + (line_end < end ? end - line_end : 0u));
            break;
        }
        if (result != 0) return -1;
    }

    out_flush();
    return 0;
}

int list_hidden_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t origin, std::uint16_t arrtop,
                      std::uint16_t bastop) {
    cursor = origin;
    out_text("Basic:\n\n");
    if (file.ended_in_region) {
        out_flush();
        return 0;
    }
    out_format("The system variables hide the BASIC program (%s): it is listed from 0x%04X.\n",
               bastop == 0 ? "BASBOT and BASTOP are 0" : "BASBOT is 0", origin);
    return walk_program_area(file, cursor, program_area_end(origin, arrtop));
}

int list_program_area(InputFile& file, std::uint16_t& cursor, std::uint16_t start, std::uint16_t origin,
                      std::uint16_t arrtop) {
    cursor = start;
    out_text("Basic:\n\n");
    if (file.ended_in_region) {
        out_flush();
        return 0;
    }
    // The area's end as seen from where the lines start: origin + ARRTOP
    // for every real save, whose lines start in the area.
    const auto base = static_cast<std::uint16_t>(start - program_offset(start, origin));
    return walk_program_area(file, cursor, program_area_end(base, arrtop));
}

}  // namespace brivel

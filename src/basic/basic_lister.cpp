#include "basic/basic_lister.h"

#include <algorithm>
#include <array>
#include <vector>

#include "assem/assem_block.h"
#include "basic/token_table.h"
#include "common/bytes.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"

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
int list_body(Region& walk) {
    while (walk.left() > 0) {
        std::uint8_t byte = walk.read_byte();
        if (byte == kCodeToken) return list_assem_block(walk) != 0 ? -1 : 0;
        print_body_byte(byte);
    }
    return 0;
}

// One record after its length word, from the cursor's address: the line
// number and the body. The cursor ends past the record. Returns 0, or -1
// when the line buffer cannot be made or the ASSEM block lister fails.
int list_line(InputFile& file, std::uint16_t& cursor, int length, std::vector<std::uint8_t>& line) {
    int remaining = length - 2;
    std::vector<std::uint8_t>().swap(line);  // one line buffer at a time
    if (remaining < 0 || !allocate_region(line, static_cast<std::size_t>(remaining))) {
        out_format("Could not alloc memory for BASIC line (%d).\n", remaining);
        return -1;
    }
    read_bytes(file, line);

    // The walk's count left is the line's count of bytes still to come.
    Region walk(line, cursor);
    int result = 0;
    if (walk.left() < 2) {
        // No room for a line number: the record is passed over whole.
        out_format("Short BASIC line (length %d).\n", length);
        walk.skip(static_cast<std::uint16_t>(walk.left()));
    } else {
        out_decimal(walk.read_word());
        out_char(' ');
        result = list_body(walk);
    }
    cursor = walk.address();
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
        // A length read past the end of the file is negative, and shows as
        // the eight digits of its 32-bit two's complement.
        out_hex(static_cast<std::uint32_t>(length), 4);
        out_text("}: ");
    }
    cursor = static_cast<std::uint16_t>(cursor + kLengthWord);
}

}  // namespace

int list_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t basbot, std::uint16_t end) {
    cursor = basbot;
    out_text("Basic:\n\n");

    std::vector<std::uint8_t> line;
    while (cursor < end) {
        // A byte past the end of the file reads as -1, which makes the
        // length, and so the count, negative.
        int low = read_byte(file);
        int high = read_byte(file);
        int length = low + 256 * high;
        start_record(cursor, length);
        if (list_line(file, cursor, length, line) != 0) return -1;
    }

    out_flush();
    return 0;
}

int list_hidden_basic(InputFile& file, std::uint16_t& cursor, std::uint16_t origin, std::uint16_t arrtop) {
    cursor = origin;
    out_text("Basic:\n\n");
    out_format("The system variables hide the BASIC program (BASBOT and BASTOP are 0): it is listed from 0x%04X.\n",
               origin);

    const std::uint32_t end = std::min<std::uint32_t>(origin + std::uint32_t{arrtop}, 0xFFFF);
    std::vector<std::uint8_t> line;
    while (cursor < end) {
        // The lines end where a record could not be one: its bytes are
        // the first of the arrays, read again by the array area.
        int low = read_byte(file);
        int high = read_byte(file);
        if (low < 0 || high < 0) {
            if (low >= 0) unread_bytes(file, std::array{static_cast<std::uint8_t>(low)});
            break;
        }
        int length = low + 256 * high;
        if (length < 4 || cursor + static_cast<std::uint32_t>(length) > end) {
            unread_bytes(file, std::array{static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)});
            break;
        }
        start_record(cursor, length);
        if (list_line(file, cursor, length, line) != 0) return -1;
    }

    out_flush();
    return 0;
}

}  // namespace brivel

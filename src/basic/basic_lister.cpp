#include "basic/basic_lister.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "assem/assem_block.h"
#include "basic/line_records.h"
#include "basic/token_table.h"
#include "common/bytes.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"

namespace brivel {

namespace {

constexpr std::uint8_t kLineEnd = 0xFF;
constexpr std::uint8_t kNoKeyword = 0xFE;
constexpr std::uint16_t kLengthWord = 2;

// The bytes that print as themselves: a run of them goes out in one piece.
bool prints_as_itself(std::uint8_t byte) { return byte >= 0x20 && byte < 0x80; }

// One byte of a line body that does not print as itself, other than the
// CODE token.
void put_body_byte(LineBuffer& text, std::uint8_t byte) {
    if (byte == 0x00) return;
    if (byte < 0x20) {
        // A control code shows as the letter it is typed with (0x01 is A).
        text.file_byte(static_cast<std::uint8_t>(byte + 0x40));
    } else if (byte == kLineEnd) {
        text.character('\n');
    } else if (byte == kNoKeyword) {
        text.text("[FE]");
    } else {
        text.text(token_text(byte));
    }
}

// The body of a line, from the walk's byte after the line number to the end
// of the line, gathered in text and handed on before an ASSEM block, which
// the block lister prints itself. at_line_start tells whether what was
// printed ends a line. Returns false when the ASSEM block lister gives up.
bool list_body(Region& walk, LineBuffer& text, bool& at_line_start) {
    at_line_start = false;
    const Bytes line = walk.bytes();
    while (walk.left() > 0) {
        // The walk stays inside the line here, where its index is that of
        // the line's buffer.
        const std::size_t run_start = walk.index();
        std::size_t run_end = run_start;
        while (run_end < line.size() && prints_as_itself(line[run_end])) ++run_end;
        if (run_end != run_start) {
            text.file_bytes(line.subspan(run_start, run_end - run_start));
            walk.skip(static_cast<std::uint16_t>(run_end - run_start));
            at_line_start = false;
            continue;
        }
        std::uint8_t byte = walk.read_byte();
        if (byte == kCodeToken) {
            at_line_start = true;  // the label listing ends its own lines
            text.send();
            return list_assem_block(walk);
        }
        put_body_byte(text, byte);
        at_line_start = byte == kLineEnd;
    }
    return true;
}

// One record after its length word, from the walk's address: the line
// number and the body, gathered in text after the record's start. The address ends past the bytes consumed. When the
// file ends inside the record, the bytes it holds are listed (the line
// number only when both its bytes are there) and missing gets the count of
// those it lacks. Returns false for a length word below 2 or when the
// ASSEM block lister gives up, else true.
bool list_line(ImageWalk& image, int length, LineBuffer& text, std::vector<std::uint8_t>& line,
              std::uint32_t& missing) {
    int remaining = length - 2;
    std::vector<std::uint8_t>().swap(line);  // one line buffer at a time
    text.send();  // the -B start goes out before a message or a failed read
    if (remaining < 0) {
        out_format("Could not alloc memory for BASIC line (%d).\n", remaining);
        return false;
    }
    if (!allocate_region(line, static_cast<std::size_t>(remaining))) {
        out_format("Could not alloc memory for BASIC line (%d).\n", remaining);
        throw std::bad_alloc();
    }
    line.resize(read_bytes(image.file, line));
    missing = static_cast<std::uint32_t>(remaining) - static_cast<std::uint32_t>(line.size());

    // The walk's count left is the line's count of bytes still to come.
    Region walk(line, image.address);
    bool listed = true;
    bool at_line_start = !options.basic_debug;
    if (walk.left() < 2) {
        // No room for a line number: the record is passed over whole.
        if (missing == 0 && !options.program_text) out_format("Short BASIC line (length %d).\n", length);
        walk.skip(static_cast<std::uint16_t>(walk.left()));
    } else {
        text.decimal(walk.read_word()).character(' ');
        listed = list_body(walk, text, at_line_start);
    }
    image.address = walk.address();
    // The note on the file's end starts a line of its own.
    if (missing != 0 && !at_line_start) text.character('\n');
    text.send();
    return listed;
}

// The -B start of a record at the walk's address, put in the record's text,
// after which the address moves past its length word: that word is read from the file, the rest of the record into
// the line's buffer.
void start_record(ImageWalk& image, int length, LineBuffer& text) {
    if (options.basic_debug) {
        text.character('[').hex(image.address, 4).text("]: {").hex(static_cast<std::uint32_t>(length), 4).text("}: ");
    }
    image.address = static_cast<std::uint16_t>(image.address + kLengthWord);
}

// The length word of the next record, or -1 when the file ends at it or
// inside it (low is then -1, or the one byte the file has).
int read_length_word(InputFile& file, int& low, int& high) {
    low = read_byte(file);
    high = low < 0 ? -1 : read_byte(file);
    return high < 0 ? -1 : low + 256 * high;
}

// Where a walk over BASIC lines ends, and what it makes of a record it
// cannot read whole.
enum class LinesEnd {
    // At BASTOP: the records are the program's, and one that the file ends
    // at or inside is the file's end, said as such.
    Bastop,
    // In a program area (BASBOT with -a, or the origin of a hidden program,
    // up to origin + ARRTOP): the walk ends, with no message, before a
    // record whose length word is below 4 or that would reach past the
    // area's end, whose bytes are the first of the arrays, read again by the
    // array area; so does a file that ends at a length word, which the
    // array area then says.
    ProgramArea,
};

// The lines from the walk's address while it is below end. A record that
// the file ends inside is listed as far as it goes.
bool walk_lines(ImageWalk& image, std::uint32_t end, LinesEnd ends) {
    const bool in_area = ends == LinesEnd::ProgramArea;
    std::vector<std::uint8_t> line;
    while (image.address < end) {
        int low = 0, high = 0;
        const int length = read_length_word(image.file, low, high);
        if (length < 0) {
            if (in_area) {
                if (low >= 0) unread_bytes(image.file, std::array{static_cast<std::uint8_t>(low)});
            } else {
                // No byte is made up for a length word the file does not have.
                report_file_end(image.file, (end - image.address) - (low >= 0 ? 1u : 0u));
            }
            break;
        }
        if (in_area && !record_in_area(image.address, length, end)) {
            unread_bytes(image.file, std::array{static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)});
            break;
        }
        const std::uint32_t line_end = std::uint32_t{image.address} + static_cast<std::uint32_t>(length);
        LineBuffer text;
        start_record(image, length, text);
        std::uint32_t missing = 0;
        const bool listed = list_line(image, length, text, line, missing);
        if (missing != 0) {
            // The program ends at BASTOP, or at the end of this line when
            // it reaches further; a program area at its end.
            report_file_end(image.file, in_area ? end - image.address : missing + (line_end < end ? end - line_end : 0u));
            break;
        }
        if (!listed) return false;
    }
    return true;
}

// The end of a program area of arrtop bytes from origin, kept below 0x10000.
std::uint32_t program_area_end(std::uint16_t origin, std::uint16_t arrtop) {
    return std::min<std::uint32_t>(origin + std::uint32_t{arrtop}, 0xFFFF);
}

// The lines as the walk's program area places them: from BASBOT up to
// BASTOP; from the origin through the program area for a hidden program;
// from BASBOT through the program area with -a.
bool list_lines(ImageWalk& image) {
    const ProgramArea& area = image.area;
    if (area.hidden) {
        image.address = area.origin;
        if (image.file.ended_in_region) return true;
        if (!options.program_text)
            out_format("The system variables hide the BASIC program (%s): it is listed from 0x%04X.\n",
                   image.pointers.bastop == 0 ? "BASBOT and BASTOP are 0" : "BASBOT is 0", area.origin);
        return walk_lines(image, program_area_end(area.origin, image.pointers.arrtop), LinesEnd::ProgramArea);
    }
    image.address = area.basic_start;
    if (image.file.ended_in_region) return true;
    if (options.basic_len_arrtop) {
        // The area's end as seen from where the lines start: origin + ARRTOP
        // for every real save, whose lines start in the area.
        const auto base = static_cast<std::uint16_t>(area.basic_start - program_offset(area.basic_start, area.origin));
        return walk_lines(image, program_area_end(base, image.pointers.arrtop), LinesEnd::ProgramArea);
    }
    return walk_lines(image, image.pointers.bastop, LinesEnd::Bastop);
}

}  // namespace

StageEnd list_basic(ImageWalk& image) {
    out_text("Basic:\n\n");
    const bool listed = list_lines(image);
    // Lines that fill the program area leave no room for Noddy pages: the
    // arrays begin where they end.
    image.noddy_top = image.area.hidden || options.basic_len_arrtop ? image.address : image.pointers.nbtop;
    if (!listed) return StageEnd::GaveUp;
    out_flush();
    return StageEnd::Listed;
}

}  // namespace brivel

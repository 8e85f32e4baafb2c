#include "basic/noddy_lister.h"

#include <cstddef>
#include <vector>

#include "common/bytes.h"
#include "common/hex_dump.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"

namespace brivel {

namespace {

constexpr std::size_t kRowLength = 39;
constexpr const char* kRule = "---------------------------------------";  // 39 dashes

// A page is its length word, a name of at least one byte ended by the first
// byte with bit 7 set, the text, and one closing byte.
constexpr std::size_t kLengthWord = 2;
constexpr std::size_t kClosingByte = 1;

// Text goes out in rows of 39 characters; an expanded run of spaces counts
// toward the rows like any other character.
class TextRows {
public:
    void put(std::uint8_t character) {
        if (column_ % kRowLength == 0) out_char('\n');
        if (character == ' ') {
            out_char(' ');
        } else {
            out_file_byte(character);
        }
        ++column_;
    }

private:
    std::size_t column_ = 0;
};

void list_page(Bytes region, std::size_t start, std::size_t name_end, std::size_t page_end) {
    for (std::size_t i = start + kLengthWord; i < name_end; ++i) out_file_byte(region[i]);
    out_file_byte(static_cast<std::uint8_t>(region[name_end] & 0x7F));
    out_char('\n');

    out_text(kRule);
    TextRows rows;
    for (std::size_t i = name_end + 1; i + kClosingByte < page_end; ++i) {
        std::uint8_t byte = region[i];
        if (byte >= 0x80) {
            for (int space = 0; space < (byte & 0x7F); ++space) rows.put(' ');
        } else {
            rows.put(byte);
        }
    }
    out_char('\n');
    out_text(kRule);
    out_char('\n');
}

}  // namespace

int list_noddy(InputFile& file, std::uint16_t& cursor, std::uint16_t nbtop) {
    if (file.ended_in_region) {
        out_text("Noddy:\n\n");
        out_flush();
        return 0;
    }
    const auto size = static_cast<std::uint16_t>(nbtop - cursor);
    std::vector<std::uint8_t> buffer;
    read_region(file, size, buffer, "Noddy pages");
    // The pages are walked in the bytes the file holds of the region.
    Bytes region = buffer;
    const std::size_t held = region.size();

    out_text("Noddy:\n");
    Region walk(region, cursor);
    while (walk.left() > 0) {
        const std::size_t start = walk.index();
        if (options.noddy_debug) {
            out_char('[');
            out_hex(walk.address(), 4);
            out_text("]: ");
        }
        std::uint16_t length = word_at(region, start);
        // A length word the file does not have is not shown.
        const bool length_missing = held < size && start + kLengthWord > held;
        if (options.noddy_debug && !length_missing) {
            out_char('{');
            out_hex_padded(length, 4);
            out_text("}: ");
        }

        // The page must lie inside the region and hold its whole name, the
        // closing byte after it and nothing of the next page; otherwise its
        // length word is not to be trusted and nor is anything after it.
        // A page that the file ends inside is not listed either: its bytes
        // are dumped as the file has them.
        std::size_t page_end = start + length;
        std::size_t name_end = start + kLengthWord;
        while (name_end < page_end && name_end < held && region[name_end] < 0x80) ++name_end;
        if (!length_missing && page_end > size) {
            out_format("Noddy page of length %d runs past NBTOP (0x%04X).\n", length, nbtop);
        } else if (length_missing || page_end > held) {
            if (options.noddy_debug) out_char('\n');
        } else if (name_end + kClosingByte >= page_end) {
            out_format("Noddy page of length %d is too short for its name.\n", length);
        } else {
            list_page(region, start, name_end, page_end);
            walk.skip(length);
            continue;
        }
        hex_dump("Noddy bytes not listed:", walk, static_cast<std::uint16_t>(walk.left()));
        break;
    }
    cursor = walk.address();
    if (held < size) report_file_end(file, static_cast<std::uint32_t>(size - held));
    out_char('\n');
    out_flush();
    return 0;
}

}  // namespace brivel

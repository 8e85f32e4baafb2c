#include "basic/noddy_lister.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/hex_dump.h"
#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"
#include "common/region.h"

namespace brivel {

namespace {

constexpr std::size_t kRowLength = 39;
constexpr std::string_view kRule = "---------------------------------------";  // 39 dashes

// A page is its length word, a name of at least one byte ended by the first
// byte with bit 7 set, the text, and one closing byte.
constexpr std::size_t kLengthWord = 2;
constexpr std::size_t kClosingByte = 1;

// Text goes out in rows of 39 characters, gathered in a line buffer; an
// expanded run of spaces counts toward the rows like any other character.
class TextRows {
public:
    explicit TextRows(LineBuffer& text) : text_(text) {}

    // Text bytes, each below 0x80, put a row's piece at a time.
    void put(Bytes bytes) {
        while (!bytes.empty()) {
            const std::size_t piece = start_piece(bytes.size());
            text_.file_bytes(bytes.first(piece));
            bytes = bytes.subspan(piece);
        }
    }
    void spaces(std::size_t count) {
        while (count != 0) {
            const std::size_t piece = start_piece(count);
            text_.text(kSpaces.substr(0, piece));
            count -= piece;
        }
    }

private:
    static constexpr std::string_view kSpaces = "                                       ";  // 39
    static_assert(kSpaces.size() == kRowLength);

    // Starts a row when one is due; gives the part of wanted characters
    // that the row has room for, and counts them as put.
    std::size_t start_piece(std::size_t wanted) {
        const std::size_t place = column_ % kRowLength;
        if (place == 0) text_.character('\n');
        const std::size_t piece = std::min(wanted, kRowLength - place);
        column_ += piece;
        return piece;
    }

    LineBuffer& text_;
    std::size_t column_ = 0;
};

// The page's name line and its text, after what text holds of the page.
void list_page(LineBuffer& text, Bytes region, std::size_t start, std::size_t name_end, std::size_t page_end) {
    text.file_bytes(region.subspan(start + kLengthWord, name_end - (start + kLengthWord)));
    text.file_byte(static_cast<std::uint8_t>(region[name_end] & 0x7F));
    text.character('\n');

    text.text(kRule);
    TextRows rows(text);
    const std::size_t text_end = page_end - kClosingByte;
    for (std::size_t i = name_end + 1; i < text_end;) {
        if (region[i] >= 0x80) {
            rows.spaces(region[i] & 0x7F);
            ++i;
            continue;
        }
        std::size_t run_end = i;
        while (run_end < text_end && region[run_end] < 0x80) ++run_end;
        rows.put(region.subspan(i, run_end - i));
        i = run_end;
    }
    text.character('\n').text(kRule).character('\n');
    text.send();
}

}  // namespace

void list_noddy(ImageWalk& image) {
    InputFile& file = image.file;
    const std::uint16_t nbtop = image.noddy_top;
    if (file.ended_in_region) {
        out_text("Noddy:\n\n");
        out_flush();
        return;
    }
    const auto size = static_cast<std::uint16_t>(nbtop - image.address);
    std::vector<std::uint8_t> buffer;
    read_region(file, size, buffer, "Noddy pages");
    // The pages are walked in the bytes the file holds of the region.
    Bytes region = buffer;
    const std::size_t held = region.size();

    out_text("Noddy:\n");
    Region walk(region, image.address);
    while (walk.left() > 0) {
        const std::size_t start = walk.index();
        LineBuffer text;
        if (options.noddy_debug) text.character('[').hex(walk.address(), 4).text("]: ");
        std::uint16_t length = word_at(region, start);
        // A length word the file does not have is not shown.
        const bool length_missing = held < size && start + kLengthWord > held;
        if (options.noddy_debug && !length_missing) text.character('{').hex_padded(length, 4).text("}: ");

        // The page must lie inside the region and hold its whole name, the
        // closing byte after it and nothing of the next page; otherwise its
        // length word is not to be trusted and nor is anything after it.
        // A page that the file ends inside is not listed either: its bytes
        // are dumped as the file has them.
        std::size_t page_end = start + length;
        std::size_t name_end = start + kLengthWord;
        while (name_end < page_end && name_end < held && region[name_end] < 0x80) ++name_end;
        const bool listed = page_end <= held && name_end + kClosingByte < page_end && !length_missing;
        if (listed) {
            list_page(text, region, start, name_end, page_end);
            walk.skip(length);
            continue;
        }
        if (!length_missing && page_end > size) {
            text.send();
            out_format("Noddy page of length %d runs past NBTOP (0x%04X).\n", length, nbtop);
        } else if (length_missing || page_end > held) {
            if (options.noddy_debug) text.character('\n');
            text.send();
        } else {
            text.send();
            out_format("Noddy page of length %d is too short for its name.\n", length);
        }
        hex_dump("Noddy bytes not listed:", walk, static_cast<std::uint16_t>(walk.left()));
        break;
    }
    image.address = walk.address();
    if (held < size) report_file_end(file, static_cast<std::uint32_t>(size - held));
    out_char('\n');
    out_flush();
}

}  // namespace brivel

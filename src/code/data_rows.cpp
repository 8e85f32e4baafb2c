// The data of a code listing, in DB rows.
#include "code/data_rows.h"

#include <algorithm>

#include "z80/listing_line.h"
#include "common/number_writers.h"

namespace brivel {

namespace {

constexpr std::size_t kRowBytes = 8;
constexpr std::size_t kShortestText = 4;
constexpr std::size_t kCellsPerLine = 4;

bool is_text_character(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E && byte != '"'; }

// The length of the run of text characters at the start of bytes.
std::size_t text_run(Bytes bytes) {
    const auto end = std::find_if_not(bytes.begin(), bytes.end(), is_text_character);
    return static_cast<std::size_t>(end - bytes.begin());
}

// Whether a run of text long enough to be one starts bytes.
bool starts_text(Bytes bytes) {
    return bytes.size() >= kShortestText &&
           std::all_of(bytes.begin(), bytes.begin() + kShortestText, is_text_character);
}

}  // namespace

void list_data_rows(Bytes data, std::uint16_t address, LineBuffer& lines) {
    // "DB ", then eight numbers of up to three digits and their commas, or
    // a quoted text of eight characters; and the room put_decimal asks for.
    char text[3 + kRowBytes * 4 + kNumberTextSize];
    std::size_t offset = 0;
    std::size_t text_left = 0;  // of the run of text being listed
    while (offset < data.size()) {
        const Bytes rest = data.subspan(offset);
        if (text_left == 0) {
            const std::size_t run = text_run(rest);
            if (run >= kShortestText) text_left = run;
        }
        std::size_t count = 0;
        char* end = std::copy_n("DB ", 3, text);
        if (text_left != 0) {
            count = std::min(kRowBytes, text_left);
            text_left -= count;
            *end++ = '"';
            end = std::copy_n(reinterpret_cast<const char*>(rest.data()), count, end);
            *end++ = '"';
        } else {
            // Bytes up to the next run of text long enough to be one.
            while (count < std::min(kRowBytes, rest.size())) {
                if (count != 0 && starts_text(rest.subspan(count))) break;
                if (count != 0) *end++ = ',';
                end = put_decimal(end, rest[count]);
                ++count;
            }
        }
        // The row's text, with its first four cells; the rest of its cells
        // on a line of their own, as an ASSEM block's data item has them.
        const Bytes row = rest.first(count);
        const auto row_address = static_cast<std::uint16_t>(address + offset);
        put_data_line(lines, row_address, row.first(std::min<std::size_t>(kCellsPerLine, count)),
                      {text, static_cast<std::size_t>(end - text)});
        if (count > kCellsPerLine)
            put_bare_row(lines, static_cast<std::uint16_t>(row_address + kCellsPerLine), row.subspan(kCellsPerLine),
                         HexCase::Lower);
        offset += count;
    }
}

}  // namespace brivel

#include "z80/listing_line.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace brivel {

namespace {

constexpr std::size_t kCellsColumn = 8;
constexpr std::size_t kLabelColumn = kCellsColumn + 11 + 1;
constexpr std::size_t kTextColumn = kLabelColumn + 8 + 1;
constexpr std::size_t kCommentColumn = kTextColumn + 20 + 1;
constexpr std::size_t kLineLength = kCommentColumn + 30 + 1;

// A line of spaces: every line starts as a copy of it.
constexpr auto kBlankLine = [] {
    std::array<char, kLineLength> line{};
    line.fill(' ');
    line.back() = '\n';
    return line;
}();

// text in the column of Width characters, cut to it. An instruction's text
// fills its column, and most lines have no label and no comment.
template <std::size_t Width>
void put_column(char* line, std::size_t column, std::string_view text) {
    if (text.size() >= Width) {
        std::memcpy(line + column, text.data(), Width);
    } else if (!text.empty()) {
        std::memcpy(line + column, text.data(), text.size());
    }
}

// "%02X " for each byte, at most four, over the spaces of a blank line.
void put_cells(char* out, Bytes cells, HexCase letters) {
    const std::size_t count = std::min<std::size_t>(cells.size(), 4);
    for (std::size_t k = 0; k < count; ++k) put_hex_byte(out + 3 * k, cells[k], letters);
}

}  // namespace

void put_listing_line(LineBuffer& lines, std::uint16_t address, Bytes cells, HexCase letters,
                      const ListingColumns& columns) {
    char* const line = lines.claim<kLineLength>();
    std::memcpy(line, kBlankLine.data(), kLineLength);
    put_address(line, address);
    put_cells(line + kCellsColumn, cells, letters);
    put_column<8>(line, kLabelColumn, columns.label);
    put_column<20>(line, kTextColumn, columns.text);
    put_column<30>(line, kCommentColumn, columns.comment);
}

void put_data_line(LineBuffer& lines, std::uint16_t address, Bytes cells, std::string_view text) {
    char* const line = lines.claim<kLineLength>();
    std::memcpy(line, kBlankLine.data(), kLineLength);
    put_address(line, address);
    put_cells(line + kCellsColumn, cells, HexCase::Lower);
    put_column<kLineLength - 1 - kTextColumn>(line, kTextColumn, text);
}

void put_source_line(LineBuffer& lines, const ListingColumns& columns) {
    std::string_view text = columns.text;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // An empty view may have no data at all, which the buffer's copy
    // must not be handed.
    if (!columns.label.empty()) lines.text(columns.label);
    if (text.empty() && columns.comment.empty()) {
        lines.character('\n');
        return;
    }
    for (std::size_t k = columns.label.size(); k < kTextColumn - kLabelColumn; ++k) lines.character(' ');
    if (columns.label.size() >= kTextColumn - kLabelColumn) lines.character(' ');
    if (!text.empty()) lines.text(text);
    if (!columns.comment.empty()) {
        for (std::size_t k = text.size(); k < kCommentColumn - kTextColumn; ++k) lines.character(' ');
        if (text.size() >= kCommentColumn - kTextColumn) lines.character(' ');
        lines.text(columns.comment);
    }
    lines.character('\n');
}

void put_bare_row(LineBuffer& lines, std::uint16_t address, Bytes cells, HexCase letters) {
    char* const row = lines.room<kCellsColumn + 4 * 3 + 1>();
    std::memset(row, ' ', kCellsColumn);
    put_address(row, address);
    std::memset(row + kCellsColumn, ' ', 4 * 3);
    put_cells(row + kCellsColumn, cells, letters);
    char* end = row + kCellsColumn + 3 * std::min<std::size_t>(cells.size(), 4);
    *end++ = '\n';
    lines.taken_to(end);
}

}  // namespace brivel

#include "assem/listing_line.h"

#include <algorithm>
#include <cstring>

namespace brivel {

namespace {

constexpr std::size_t kCellsColumn = 8;
constexpr std::size_t kLabelColumn = kCellsColumn + 11 + 1;
constexpr std::size_t kTextColumn = kLabelColumn + 8 + 1;
constexpr std::size_t kCommentColumn = kTextColumn + 20 + 1;
constexpr std::size_t kLineLength = kCommentColumn + 30 + 1;

void put_column(char* line, std::size_t column, std::string_view text, std::size_t width) {
    std::memcpy(line + column, text.data(), std::min(text.size(), width));
}

// "%02X " for each byte, at most four.
char* put_cells(char* out, Bytes cells, HexCase letters) {
    for (const std::uint8_t byte : cells.first(std::min<std::size_t>(cells.size(), 4))) {
        out = put_hex(out, byte, 2, letters);
        *out++ = ' ';
    }
    return out;
}

}  // namespace

void put_listing_line(LineBuffer& lines, std::uint16_t address, Bytes cells, HexCase letters,
                      const ListingColumns& columns) {
    char* const line = lines.claim<kLineLength>();
    std::memset(line, ' ', kLineLength - 1);
    line[kLineLength - 1] = '\n';
    put_address(line, address);
    put_cells(line + kCellsColumn, cells, letters);
    put_column(line, kLabelColumn, columns.label, 8);
    put_column(line, kTextColumn, columns.text, 20);
    put_column(line, kCommentColumn, columns.comment, 30);
}

void put_bare_row(LineBuffer& lines, std::uint16_t address, Bytes cells, HexCase letters) {
    char* const row = lines.room<kCellsColumn + 4 * 3 + 1>();
    std::memset(row, ' ', kCellsColumn);
    put_address(row, address);
    char* end = put_cells(row + kCellsColumn, cells, letters);
    *end++ = '\n';
    lines.taken_to(end);
}

}  // namespace brivel

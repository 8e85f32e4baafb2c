#include "basic/line_records.h"

#include <algorithm>

#include "basic/token_table.h"

namespace brivel {

std::vector<LineRecord> program_area_lines(Bytes area, std::uint16_t origin, std::uint16_t first_line) {
    std::vector<LineRecord> lines;
    if (first_line < origin) return lines;
    const auto end = static_cast<std::uint32_t>(std::min<std::size_t>(origin + area.size(), 0xFFFF));
    std::size_t index = first_line - origin;
    while (origin + index + 2 <= end) {
        const auto address = static_cast<std::uint32_t>(origin + index);
        const std::uint16_t length = word_at(area, index);
        if (!record_in_area(address, length, end)) break;
        LineRecord line;
        line.index = index;
        line.address = static_cast<std::uint16_t>(address);
        line.length = length;
        line.number = word_at(area, index + 2);
        line.body = area.subspan(index + 4, length - 4u);
        lines.push_back(line);
        index += length;
    }
    return lines;
}

std::optional<std::size_t> assem_token_in(Bytes body) {
    const auto token = std::find(body.begin(), body.end(), kCodeToken);
    if (token == body.end()) return std::nullopt;
    return static_cast<std::size_t>(token - body.begin());
}

std::optional<std::uint16_t> assem_code_address(Bytes after_token, std::uint16_t after_token_address) {
    if (after_token.size() < 2 || word_at(after_token, 0) == 0) return std::nullopt;
    return static_cast<std::uint16_t>(after_token_address + 2);
}

}  // namespace brivel

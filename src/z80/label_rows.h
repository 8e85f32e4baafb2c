// The rows of the label listing that follows the code of an ASSEM block or
// of a code listing ("Symbols:"): every label with its MTX address, four to
// a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brivel {

// The rows of a label listing: each label as its name padded to 12 columns
// and "  %04X  " with its address, a line end after every fourth and after
// the last. No label gives no text.
class LabelRows {
public:
    void add(std::string_view name, std::uint32_t address);
    // The listing, its last row ended.
    const std::string& text();

private:
    std::string listing_;
    std::size_t in_row_ = 0;
};

}  // namespace brivel

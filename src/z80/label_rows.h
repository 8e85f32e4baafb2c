// The rows of the label listing that follows the code of an ASSEM block or
// of a code listing ("Symbols:"): every label with its MTX address, four to
// a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/line_buffer.h"

namespace brivel {

// The rows of a label listing: each label as its name padded to 12 columns
// and "  %04X  " with its address, a line end after every fourth and after
// the last. No label gives no text. A name's bytes may come from the file:
// the rows go out as the file's bytes do.
class LabelRows {
public:
    void add(std::string_view name, std::uint32_t address);
    // Ends the last row and hands the rows to the output layer.
    void send();

private:
    LineBuffer rows_;
    std::size_t in_row_ = 0;
};

}  // namespace brivel

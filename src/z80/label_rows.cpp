// The label listing's rows.
#include "z80/label_rows.h"

#include "common/number_writers.h"

namespace brivel {

void LabelRows::add(std::string_view name, std::uint32_t address) {
    listing_ += name;
    if (name.size() < 12) listing_.append(12 - name.size(), ' ');
    listing_ += "  ";
    char digits[kNumberTextSize];
    listing_.append(digits, put_hex(digits, address, 4));
    listing_ += "  ";
    if (++in_row_ == 4) {
        listing_ += '\n';
        in_row_ = 0;
    }
}

const std::string& LabelRows::text() {
    if (in_row_ != 0) {
        listing_ += '\n';
        in_row_ = 0;
    }
    return listing_;
}

}  // namespace brivel

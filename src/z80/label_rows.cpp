// The label listing's rows.
#include "z80/label_rows.h"

namespace brivel {

void LabelRows::add(std::string_view name, std::uint32_t address) {
    constexpr std::string_view kPadding = "            ";  // a name's 12 columns
    rows_.text(name);
    if (name.size() < kPadding.size()) rows_.text(kPadding.substr(name.size()));
    rows_.text("  ").hex(address, 4).text("  ");
    if (++in_row_ == 4) {
        rows_.character('\n');
        in_row_ = 0;
    }
}

void LabelRows::send() {
    if (in_row_ != 0) {
        rows_.character('\n');
        in_row_ = 0;
    }
    rows_.send();
}

}  // namespace brivel

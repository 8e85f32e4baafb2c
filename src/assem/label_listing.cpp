#include "assem/label_listing.h"

#include <string>
#include <string_view>

#include "common/number_writers.h"
#include "common/output.h"

namespace brivel {

namespace {

// "%04X" of a code offset plus the base, which can reach 0x1FFFE.
void append_address(std::string& out, std::uint32_t address) {
    char digits[kNumberTextSize];
    out.append(digits, put_hex(digits, address, 4));
}

}  // namespace

void list_labels(const SymbolIndex& index, std::uint16_t base) {
    std::string listing;
    std::size_t in_row = 0;
    for (const SymbolIndex::LabelRecord& label : index.label_records) {
        const std::string_view name = name_text(index, label.name + 1, false);
        listing += name;
        if (name.size() < 12) listing.append(12 - name.size(), ' ');
        listing += "  ";
        append_address(listing, static_cast<std::uint32_t>(label.offset) + base);
        listing += "  ";
        if (++in_row == 4) {
            listing += '\n';
            in_row = 0;
        }
    }
    if (in_row != 0) listing += '\n';
    // Names come from the file; the rest is plain ASCII of our own.
    out_file_text(listing);
}

}  // namespace brivel

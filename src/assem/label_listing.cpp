/*
 * Builds the whole listing in one string and prints it in a single call: list_labels feeds add()
 * one record at a time, and text() closes a row that in_row_ shows still open.
 */
#include "assem/label_listing.h"

#include "common/number_writers.h"
#include "common/output.h"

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

void list_labels(const SymbolIndex& index, std::uint16_t base) {
    LabelRows rows;
    for (const SymbolIndex::LabelRecord& label : index.label_records) {
        // The sum is taken in 32 bits: offset 0x10 on base 0xFFF8 lists as 10008.
        rows.add(name_text(index, label.name + 1, false), static_cast<std::uint32_t>(label.offset) + base);
    }
    // Names come from the file; the rest is plain ASCII of our own.
    out_file_text(rows.text());
}

}  // namespace brivel

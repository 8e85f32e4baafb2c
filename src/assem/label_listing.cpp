#include "assem/label_listing.h"


namespace brivel {

void list_labels(const SymbolIndex& index, std::uint16_t base) {
    LabelRows rows;
    for (const SymbolIndex::LabelRecord& label : index.label_records) {
        rows.add(name_text(index, label.name + 1, false), static_cast<std::uint32_t>(label.offset) + base);
    }
    rows.send();
}

}  // namespace brivel

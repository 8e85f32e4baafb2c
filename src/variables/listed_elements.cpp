#include "variables/listed_elements.h"

#include <algorithm>
#include <iterator>

namespace brivel {

const ListedElements::Listed* ListedElements::sharing(const ElementStretch& stretch) const {
    // The arrays of an image from the MTX come in the order of their
    // blocks: each starts past every stretch listed before it.
    if (stretch.first >= stretch.end || stretch.first >= highest_end_) return nullptr;
    auto after = by_first_.upper_bound(stretch.first);
    if (after != by_first_.begin()) {
        const Listed& before = std::prev(after)->second;
        if (before.stretch.end > stretch.first) return &before;
    }
    if (after != by_first_.end() && after->first < stretch.end) return &after->second;
    return nullptr;
}

void ListedElements::add(const ElementStretch& stretch, const ArrayName& name) {
    if (stretch.first >= stretch.end) return;
    by_first_.emplace_hint(by_first_.end(), stretch.first, Listed{stretch, name});
    highest_end_ = std::max(highest_end_, stretch.end);
}

bool same_elements(const ListedElements::Listed& listed, const ElementStretch& stretch, bool string) {
    return listed.name.string == string && listed.stretch.first == stretch.first &&
           listed.stretch.element_size == stretch.element_size && stretch.end <= listed.stretch.end;
}

}  // namespace brivel

#include "variables/listed_elements.h"

#include <iterator>

namespace brivel {

std::optional<ListedElements::Listed> ListedElements::sharing(const ElementStretch& stretch) const {
    if (stretch.first >= stretch.end) return std::nullopt;
    // The first stretch that starts past stretch's first offset, and the one
    // before it, which may reach into stretch.
    const auto after = by_first_.upper_bound(stretch.first);
    if (after != by_first_.begin()) {
        const Listed& before = std::prev(after)->second;
        if (before.stretch.end > stretch.first) return before;
    }
    if (after != by_first_.end() && after->second.stretch.first < stretch.end) return after->second;
    return std::nullopt;
}

void ListedElements::add(const ElementStretch& stretch, const ArrayName& name) {
    if (stretch.first >= stretch.end) return;
    // The MTX keeps its arrays in the order of their blocks, so a new
    // stretch nearly always goes last.
    by_first_.emplace_hint(by_first_.end(), stretch.first, Listed{stretch, name});
}

bool same_elements(const ListedElements::Listed& listed, const ElementStretch& stretch, bool string) {
    return listed.name.string == string && listed.stretch.first == stretch.first &&
           listed.stretch.element_size == stretch.element_size && stretch.end <= listed.stretch.end;
}

}  // namespace brivel

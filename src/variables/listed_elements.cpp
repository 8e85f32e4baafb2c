#include "variables/listed_elements.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <stdexcept>

namespace brivel {

namespace {

using Listed = ListedElements::Listed;
using InOrder = std::vector<Listed>::const_iterator;
using OutOfOrder = std::pmr::map<std::size_t, Listed>::const_iterator;

const Listed& entry(InOrder at) { return *at; }
const Listed& entry(OutOfOrder at) { return at->second; }

// Of the listed stretches from begin to end, in order, the lowest that
// shares a byte with stretch, where after is the first that starts past
// stretch's first offset.
template <typename Iterator>
const Listed* lowest_sharing(Iterator begin, Iterator end, Iterator after, const ElementStretch& stretch) {
    if (after != begin) {
        const Listed& before = entry(std::prev(after));
        if (before.stretch.end > stretch.first) return &before;
    }
    if (after != end && entry(after).stretch.first < stretch.end) return &entry(after);
    return nullptr;
}

}  // namespace

const Listed* ListedElements::sharing(const ElementStretch& stretch) const {
    if (stretch.first >= stretch.end || stretch.first >= highest_end_) return nullptr;
    const InOrder after = std::upper_bound(in_order_.begin(), in_order_.end(), stretch.first,
                                           [](std::size_t first, const Listed& listed) {
                                               return first < listed.stretch.first;
                                           });
    const Listed* in_order = lowest_sharing(in_order_.begin(), in_order_.end(), after, stretch);
    if (out_of_order_.empty()) return in_order;
    const Listed* out_of_order = lowest_sharing(out_of_order_.begin(), out_of_order_.end(),
                                                out_of_order_.upper_bound(stretch.first), stretch);
    if (in_order == nullptr) return out_of_order;
    if (out_of_order == nullptr) return in_order;
    return out_of_order->stretch.first < in_order->stretch.first ? out_of_order : in_order;
}

void ListedElements::add(const ElementStretch& stretch, const ArrayName& name) {
    if (stretch.first >= stretch.end) return;
    if (stretch.first >= highest_end_) {
        in_order_.push_back({stretch, name});
    } else {
        out_of_order_.emplace(stretch.first, Listed{stretch, name});
    }
    highest_end_ = std::max(highest_end_, stretch.end);
}

void ListedElements::expect(std::size_t arrays) {
    try {
        in_order_.reserve(arrays);
    } catch (const std::bad_alloc&) {
        // The list grows as it goes instead.
    } catch (const std::length_error&) {
    }
}

bool same_elements(const ListedElements::Listed& listed, const ElementStretch& stretch, bool string) {
    return listed.name.string == string && listed.stretch.first == stretch.first &&
           listed.stretch.element_size == stretch.element_size && stretch.end <= listed.stretch.end;
}

}  // namespace brivel

#include "variables/listed_elements.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

namespace brivel {

namespace {

template <typename Kept>
const Kept& entry(const Kept& kept) {
    return kept;
}
template <typename Key, typename Kept>
const Kept& entry(const std::pair<const Key, Kept>& node) {
    return node.second;
}

// Of the kept stretches from begin to end, in order, the lowest that shares
// a byte with stretch, where after is the first that starts past stretch's
// first offset.
template <typename Iterator>
auto lowest_sharing(Iterator begin, Iterator end, Iterator after, const ElementStretch& stretch)
    -> decltype(&entry(*begin)) {
    if (after != begin) {
        const auto& before = entry(*std::prev(after));
        if (before.end > stretch.first) return &before;
    }
    if (after != end && entry(*after).first < stretch.end) return &entry(*after);
    return nullptr;
}

}  // namespace

ListedElements::Listed ListedElements::Kept::listed() const {
    return {{first, end, element_size}, {letter, {rest, rest_size}, string}};
}

std::optional<ListedElements::Listed> ListedElements::sharing(const ElementStretch& stretch) const {
    if (stretch.first >= stretch.end || stretch.first >= highest_end_) return std::nullopt;
    const auto after = std::upper_bound(in_order_.begin(), in_order_.end(), stretch.first,
                                        [](std::size_t first, const Kept& kept) { return first < kept.first; });
    const Kept* in_order = lowest_sharing(in_order_.begin(), in_order_.end(), after, stretch);
    const Kept* out_of_order = lowest_sharing(out_of_order_.begin(), out_of_order_.end(),
                                              out_of_order_.upper_bound(stretch.first), stretch);
    const Kept* lowest = in_order;
    if (lowest == nullptr || (out_of_order != nullptr && out_of_order->first < lowest->first)) lowest = out_of_order;
    if (lowest == nullptr) return std::nullopt;
    return lowest->listed();
}

void ListedElements::add(const ElementStretch& stretch, const ArrayName& name) {
    if (stretch.first >= stretch.end) return;
    const Kept kept{name.rest.data(),
                    static_cast<std::uint32_t>(stretch.first),
                    static_cast<std::uint32_t>(stretch.end),
                    static_cast<std::uint16_t>(stretch.element_size),
                    static_cast<std::uint8_t>(std::min<std::size_t>(name.rest.size(), 255)),
                    name.letter,
                    name.string};
    if (stretch.first >= highest_end_) {
        in_order_.push_back(kept);
    } else {
        out_of_order_.emplace(stretch.first, kept);
    }
    highest_end_ = std::max(highest_end_, stretch.end);
}

void ListedElements::expect(std::size_t arrays) {
    // Room that cannot be had, or more entries than a list can hold, is no
    // error: the list then grows as it goes.
    try {
        in_order_.reserve(arrays);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

bool same_elements(const ListedElements::Listed& listed, const ElementStretch& stretch, bool string) {
    return listed.name.string == string && listed.stretch.first == stretch.first &&
           listed.stretch.element_size == stretch.element_size && stretch.end <= listed.stretch.end;
}

}  // namespace brivel

// The stretches of the array area whose elements the variable listing has
// already shown, each with the array that showed it.
//
// On the MTX every array has a block of its own. A broken or hostile image
// can point any number of value records at one block, or into the middle of
// another array's elements, and without a record of what has been shown the
// same bytes would be listed once per record. The listing shows the
// elements of a stretch only when no byte of it has been shown before, so
// that every byte of the area appears in at most one element line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <optional>

#include "common/bytes.h"

namespace brivel {

// An array as the listing spells it: the letter, the rest of the name (at
// most 255 bytes, as the listing keeps them), and "$" after it for a
// string array.
struct ArrayName {
    std::uint8_t letter = 0;
    Bytes rest;
    bool string = false;
};

// The elements of one array: array-area offsets first up to end (the end
// cut at the end of the area, which is at most 65535 bytes long),
// element_size bytes each (at most 65535, the most a size word holds).
struct ElementStretch {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t element_size = 0;
};

// The stretches in order of their first offsets. They share no byte, so
// the one that starts last at or below an offset is the only one that can
// hold it.
class ListedElements {
public:
    struct Listed {
        ElementStretch stretch;
        ArrayName name;
    };

    // A listed stretch that shares a byte with stretch (of those, the one
    // lowest in the area), or none when none does.
    std::optional<Listed> sharing(const ElementStretch& stretch) const;

    // Records stretch as shown under name. It must share no byte with a
    // stretch already recorded.
    void add(const ElementStretch& stretch, const ArrayName& name);

private:
    // The nodes live as long as the listing of one image: they come from
    // one growing pool and go back all at once.
    std::pmr::monotonic_buffer_resource pool_;
    std::pmr::map<std::size_t, Listed> by_first_{&pool_};
};

// Whether every element of stretch is one that listed showed (or passed
// over as zero or empty), in the same form: the same kind of array, the
// same first element and element size, and no element past listed's end.
bool same_elements(const ListedElements::Listed& listed, const ElementStretch& stretch, bool string);

}  // namespace brivel

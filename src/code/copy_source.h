// Where the bytes of code that ran in written memory came from: the first
// place among the bytes the file put into memory that holds the same bytes
// in the same order. Code that moves itself (LDIR, LDDR, or a loop of
// loads and stores) leaves such a copy; code that it unpacked or made has
// none, unless by chance.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/bytes.h"

namespace brivel {

// For each stretch, the address of the first place (in the order of held,
// then of the addresses within each) whose bytes equal the stretch's, or
// nothing. A place does not reach from one of held's pieces into the next.
// With own_addresses (where each stretch stands in memory), a place at the
// stretch's own address is taken only when the file holds the bytes
// nowhere else: code put back where the file had put it was copied from
// the other place. One pass over held
// looks for all the stretches at once, and ends once each has been found.
std::vector<std::optional<std::uint16_t>> find_copy_sources(std::span<const HeldBytes> held,
                                                            std::span<const Bytes> stretches,
                                                            std::span<const std::uint16_t> own_addresses = {});

}  // namespace brivel

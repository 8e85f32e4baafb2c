#include "assem/assem_block.h"

namespace brivel {

// Until the Z80 listing exists the block is passed over whole, so that the
// next BASIC line is still found at the right address.
int list_assem_block(Bytes /*line*/, std::uint16_t& index, std::uint16_t& cursor, int& remaining) {
    if (remaining > 0) {
        index = static_cast<std::uint16_t>(index + remaining);
        cursor = static_cast<std::uint16_t>(cursor + remaining);
    }
    remaining = 0;
    return 0;
}

}  // namespace brivel

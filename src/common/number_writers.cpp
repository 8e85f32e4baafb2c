#include "common/number_writers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/output.h"

namespace brivel {

char* put_hex_padded(char* out, std::uint32_t value, int width, HexCase letters) {
    char digits[8];
    const int count = static_cast<int>(put_hex(digits, value, 1, letters) - digits);
    const int spaces = std::max(width - count, 0);
    std::memset(out, ' ', static_cast<std::size_t>(spaces));
    std::memcpy(out + spaces, digits, static_cast<std::size_t>(count));
    return out + spaces + count;
}

void out_hex(std::uint32_t value, int digits, HexCase letters) {
    char text[kNumberTextSize];
    out_text({text, put_hex(text, value, digits, letters)});
}


}  // namespace brivel

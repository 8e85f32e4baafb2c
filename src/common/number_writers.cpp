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

void out_hex_padded(std::uint32_t value, int width, HexCase letters) {
    char text[kNumberTextSize];
    out_text({text, put_hex_padded(text, value, std::min(width, kNumberTextSize), letters)});
}

void out_address(std::uint16_t address) {
    char text[kNumberTextSize];
    out_text({text, put_address(text, address)});
}

void out_decimal(std::int64_t value) {
    char text[kNumberTextSize];
    out_text({text, put_decimal(text, value)});
}

}  // namespace brivel

#include "bench_inputs.h"

namespace brivel::bench {

ByteVector code_bytes(std::size_t size) {
    ByteVector bytes(size);
    std::uint32_t state = 0x2545F491u;
    for (auto& byte : bytes) {
        // xorshift32: every byte value occurs, printable or not.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

ByteVector run_input(std::size_t size) { return test::run_file(kCodeBase, code_bytes(size)); }

std::string size_name(std::size_t size) { return std::to_string((size + 1023) / 1024) + "k"; }

}  // namespace brivel::bench

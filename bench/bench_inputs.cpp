#include "bench_inputs.h"

#include "fixture/variable_area.h"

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

ByteVector variables_input(std::size_t size) {
    // A group: five numbers, a string, a numeric array of four and a string
    // array of three; 64 bytes of names and value records, 58 in the array
    // area.
    constexpr std::size_t kGroupBytes = 8 * (3 + 5);
    test::VariableArea vars(0x0010);
    for (std::size_t group = 0; (group + 1) * kGroupBytes <= size; ++group) {
        const std::string rest{static_cast<char>('0' + group / 10 % 10), static_cast<char>('0' + group % 10)};
        auto name = [&](int k) { return std::string(1, static_cast<char>('A' + (group + k) % 26)) + rest; };
        const double base = static_cast<double>(group) * 1.25;
        for (int k = 0; k < 5; ++k) vars.number(name(k), test::mtx_real(base + k * 0.1 + 0.5));
        vars.string(name(5), "TEXT " + rest + " OF MTX");
        vars.numeric_array(name(6), {4}, {test::mtx_real(base), test::mtx_real(-base - 1), test::mtx_real(0.25),
                                          test::mtx_real(1000 + base)});
        vars.string_array(name(7), {3}, 6, {"RED", "GREEN", "BLUE"});
    }
    return vars.into(test::MtxBuilder().name("VARIABLES")).mtx();
}

std::string size_name(std::size_t size) { return std::to_string((size + 1023) / 1024) + "k"; }

}  // namespace brivel::bench

// brivel_hostile_inputs DIR: writes each hostile file at each size, for
// timing brivel -T, -TD and -rD on them (BENCHMARKS.md):
//   rst_chain_16k.mtx ... rst_chain_16384k.mtx, rst_chain_code_16k.run ...
#include <cstdio>
#include <string>

#include "hostile_inputs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brivel_hostile_inputs DIR\n");
        return 2;
    }
    for (const brivel::bench::HostileFile& file : brivel::bench::hostile_files()) {
        for (std::size_t size : brivel::bench::kHostileSizes) {
            const std::string path = std::string(argv[1]) + "/" + file.name + "_" + std::to_string(size >> 10) + "k." + file.type;
            const brivel::test::ByteVector bytes = file.make(size);
            std::FILE* out = std::fopen(path.c_str(), "wb");
            const bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
            if (out == nullptr || std::fclose(out) != 0 || !written) {
                std::fprintf(stderr, "brivel_hostile_inputs: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}

// brivel_bench_inputs DIR: writes the files that compare.py times, each
// listing's input beside the raw bytes that the other tools get:
//   code_4k.run, code_4k.bin, ... code_64k.run, code_64k.bin
//   variables_4k.mtx ... variables_64k.mtx
//   program_4k.mtx ... program_64k.mtx (BASIC and Noddy pages)
//   assem_4k.mtx, assem_4k.bin (the block's code), assem_4k.org (its MTX
//   address, for z80dasm -g) ... assem_64k.*
//   tape_4k.mtx ... tape_64k.mtx (a loader and the three blocks it reads)
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_inputs.h"

namespace {

bool write_file(const std::string& path, const brivel::bench::ByteVector& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brivel_bench_inputs DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    using namespace brivel::bench;
    using brivel::bench::ByteVector;
    for (std::size_t size : kSizes) {
        const std::string stem = dir + "/code_" + size_name(size);
        const std::string variables = dir + "/variables_" + size_name(size) + ".mtx";
        const std::string assem = dir + "/assem_" + size_name(size);
        char org[16];
        std::snprintf(org, sizeof org, "0x%04x\n", kAssemCodeBase);
        const ByteVector org_text(org, org + std::strlen(org));
        if (!write_file(stem + ".run", run_input(size)) || !write_file(stem + ".bin", code_bytes(size)) ||
            !write_file(variables, variables_input(size)) ||
            !write_file(dir + "/program_" + size_name(size) + ".mtx", program_input(size)) || !write_file(assem + ".mtx", assem_input(size)) ||
            !write_file(assem + ".bin", large_assem_block(size).code_bytes()) ||
            !write_file(assem + ".org", org_text) ||
            !write_file(dir + "/tape_" + size_name(size) + ".mtx", tape_input(size))) {
            std::fprintf(stderr, "brivel_bench_inputs: cannot write the files of %s\n", size_name(size).c_str());
            return 1;
        }
    }
    return 0;
}

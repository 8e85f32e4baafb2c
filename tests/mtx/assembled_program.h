// A test program of tests/mtx/z80/ (or another folder), as pasmo assembled it: its bytes, the
// address of its first and the addresses of its labels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace brivel::test {

struct AssembledProgram {
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::uint16_t> labels;

    std::uint16_t at(const std::string& label) const {
        auto found = labels.find(label);
        EXPECT_NE(found, labels.end()) << "no label " << label;
        return found == labels.end() ? 0 : found->second;
    }
    // The bytes from one label up to another.
    Bytes between(const std::string& from, const std::string& to, std::uint16_t origin) const {
        return Bytes(bytes).subspan(at(from) - origin, at(to) - at(from));
    }
};

// Reads name.sym (pasmo's "label<tabs>EQU 08000H").
inline std::map<std::string, std::uint16_t> read_labels(const std::string& name,
                                                        const std::string& folder = "tests/mtx/z80") {
    std::map<std::string, std::uint16_t> labels;
    std::ifstream symbols(std::string(BRIVEL_SOURCE_DIR) + "/" + folder + "/" + name + ".sym");
    for (std::string line; std::getline(symbols, line);) {
        std::stringstream fields(line);
        std::string label, equ, value;
        if (!(fields >> label >> equ >> value) || value.back() != 'H') continue;
        value.pop_back();
        labels[label] = static_cast<std::uint16_t>(std::stoul(value, nullptr, 16));
    }
    EXPECT_FALSE(labels.empty()) << name;
    return labels;
}

// Reads name.bin and name.sym.
inline AssembledProgram read_assembled(const std::string& name, const std::string& folder = "tests/mtx/z80") {
    AssembledProgram program;
    std::ifstream binary(std::string(BRIVEL_SOURCE_DIR) + "/" + folder + "/" + name + ".bin", std::ios::binary);
    program.bytes.assign(std::istreambuf_iterator<char>(binary), {});
    program.labels = read_labels(name, folder);
    EXPECT_FALSE(program.bytes.empty()) << name;
    return program;
}

}  // namespace brivel::test

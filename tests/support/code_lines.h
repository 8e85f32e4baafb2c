// The lines of a code listing as the tests expect them, built from their
// columns: the address and cells in 19 characters, the label in 8, the text
// in 20 and an empty comment column of 30.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace brivel::test {

inline std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// An instruction line.
inline std::string code_line(const std::string& address_and_cells, const std::string& label, const std::string& text) {
    return padded(address_and_cells, 19) + " " + padded(label, 8) + " " + padded(text, 20) + " " +
           std::string(30, ' ') + "\n";
}

// A data row: no label, and the text over the text and comment columns.
inline std::string data_line(const std::string& address_and_cells, const std::string& text) {
    return padded(address_and_cells, 19) + " " + std::string(8, ' ') + " " + padded(text, 51) + "\n";
}

// The rest of a data row's bytes, on a line of their own.
inline std::string cells_line(const std::string& address_and_cells) { return address_and_cells + " \n"; }

}  // namespace brivel::test

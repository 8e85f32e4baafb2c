#include "image/field_printers.h"

#include "common/line_buffer.h"
#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"

namespace brivel {

namespace {

LineBuffer& start_field(LineBuffer& line, std::uint16_t address, std::string_view label) {
    // "0x%04X " and the label.
    *put_address(line.claim<7>(), address) = ' ';
    return line.text(label);
}

void end_field(LineBuffer& line, std::string_view separator, std::string_view description) {
    line.text(separator).text(description).character('\n');
    line.send();
}

}  // namespace

void show_sysvar_byte(Region& walk, std::uint8_t& value, std::string_view label, std::string_view description) {
    const std::uint16_t address = walk.address();
    value = walk.read_byte();
    if (!options.show_sysvars) return;
    LineBuffer line;
    start_field(line, address, label).hex(value, 2);
    end_field(line, "\t\t; ", description);
}

void show_sysvar_word(Region& walk, std::uint16_t& value, std::string_view label, std::string_view description) {
    const std::uint16_t address = walk.address();
    value = walk.read_word();
    if (!options.show_sysvars) return;
    LineBuffer line;
    start_field(line, address, label).hex(value, 4);
    end_field(line, "\t\t; ", description);
}

void show_sysvar_bytes(Region& walk, std::uint16_t n, std::string_view label, std::string_view description) {
    if (!options.show_sysvars) {
        walk.skip(n);
        return;
    }
    LineBuffer line;
    start_field(line, walk.address(), label);
    for (std::uint32_t i = 0; i < n; ++i) line.hex(walk.read_byte(), 2).character(' ');
    end_field(line, n == 3 ? "       ; " : "    ; ", description);
}

}  // namespace brivel

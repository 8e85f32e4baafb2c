#include "image/field_printers.h"

#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"

namespace brivel {

namespace {

void print_field_start(std::uint16_t cursor, std::string_view label) {
    out_address(cursor);
    out_char(' ');
    out_text(label);
}

void print_description(std::string_view separator, std::string_view description) {
    out_text(separator);
    out_text(description);
    out_char('\n');
}

}  // namespace

void show_sysvar_byte(Region& walk, std::uint8_t& value, std::string_view label, std::string_view description) {
    const std::uint16_t address = walk.address();
    value = walk.read_byte();
    if (options.show_sysvars) {
        print_field_start(address, label);
        out_hex(value, 2);
        print_description("\t\t; ", description);
    }
}

void show_sysvar_word(Region& walk, std::uint16_t& value, std::string_view label, std::string_view description) {
    const std::uint16_t address = walk.address();
    value = walk.read_word();
    if (options.show_sysvars) {
        print_field_start(address, label);
        out_hex(value, 4);
        print_description("\t\t; ", description);
    }
}

void show_sysvar_bytes(Region& walk, std::uint16_t n, std::string_view label, std::string_view description) {
    if (options.show_sysvars) print_field_start(walk.address(), label);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t byte = walk.read_byte();
        if (options.show_sysvars) {
            out_hex(byte, 2);
            out_char(' ');
        }
    }
    if (options.show_sysvars) print_description(n == 3 ? "       ; " : "    ; ", description);
}

}  // namespace brivel

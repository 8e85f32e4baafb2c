#include "common/field_printers.h"

#include "common/number_writers.h"
#include "common/options.h"
#include "common/output.h"

namespace brivel {

namespace {

void print_field_start(std::uint16_t cursor, std::string_view label) {
    out_text("0x");
    out_hex(cursor, 4);
    out_char(' ');
    out_text(label);
}

void print_description(std::string_view separator, std::string_view description) {
    out_text(separator);
    out_text(description);
    out_char('\n');
}

}  // namespace

int show_sysvar_byte(std::uint16_t& cursor, Bytes buffer, std::uint16_t& index, std::uint8_t& value,
                     std::string_view label, std::string_view description) {
    value = byte_at(buffer, index);
    if (options.show_sysvars) {
        print_field_start(cursor, label);
        out_hex(value, 2);
        print_description("\t\t; ", description);
    }
    index = static_cast<std::uint16_t>(index + 1);
    cursor = static_cast<std::uint16_t>(cursor + 1);
    return 0;
}

int show_sysvar_word(std::uint16_t& cursor, Bytes buffer, std::uint16_t& index, std::uint16_t& value,
                     std::string_view label, std::string_view description) {
    value = word_at(buffer, index);
    if (options.show_sysvars) {
        print_field_start(cursor, label);
        out_hex(value, 4);
        print_description("\t\t; ", description);
    }
    index = static_cast<std::uint16_t>(index + 2);
    cursor = static_cast<std::uint16_t>(cursor + 2);
    return 0;
}

int show_sysvar_bytes(std::uint16_t& cursor, Bytes buffer, std::uint16_t& index, std::uint16_t n,
                      std::string_view label, std::string_view description) {
    if (options.show_sysvars) print_field_start(cursor, label);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (options.show_sysvars) {
            out_hex(byte_at(buffer, index), 2);
            out_char(' ');
        }
        cursor = static_cast<std::uint16_t>(cursor + 1);
        index = static_cast<std::uint16_t>(index + 1);
    }
    if (options.show_sysvars) print_description(n == 3 ? "       ; " : "    ; ", description);
    return 0;
}

}  // namespace brivel

#include "driver/command_line.h"

#include <cctype>
#include <cstring>

#include "common/output.h"

#ifndef BRIVEL_VERSION
#error "BRIVEL_VERSION is defined by the build (CMakeLists.txt)"
#endif

namespace brivel {

const char kVersion[] = BRIVEL_VERSION;

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool scan_hex(const char* text, std::uint16_t& value) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    bool have_digits = false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        have_digits = true;  // "0x" reads at least as the number 0
        p += 2;
    }
    // Only the low 16 bits are kept, so the sum may wrap freely.
    std::uint16_t number = 0;
    for (int digit; (digit = hex_digit(*p)) >= 0; ++p) {
        number = static_cast<std::uint16_t>(number * 16 + digit);
        have_digits = true;
    }
    if (!have_digits) return false;
    value = negative ? static_cast<std::uint16_t>(-number) : number;
    return true;
}

CommandLine scan_command_line(int argc, const char* const* argv) {
    CommandLine line;
    if (argc < 2) {
        line.show_usage = true;
        return line;
    }
    int file_index = 1;
    const char* first = argv[1];
    // The two long options are whole words; anything else that begins with
    // "--" is a cluster whose first letter, '-', is unknown.
    if (std::strcmp(first, "--help") == 0) {
        line.show_usage = true;
        return line;
    }
    if (std::strcmp(first, "--version") == 0) {
        line.show_version = true;
        return line;
    }
    if (first[0] == '-') {
        line.option_argument = first;
        file_index = 2;
        for (const char* p = first + 1; *p != '\0'; ++p) {
            switch (*p) {
                case 'A': line.options.array_debug = true; break;
                case 'B': line.options.basic_debug = true; break;
                case 'D': line.options.disassemble_code = true; break;
                case 'L': line.options.symbol_debug = true; break;
                case 'N': line.options.noddy_debug = true; break;
                case 'S': line.options.show_sysvars = true; break;
                case 'T': line.options.whole_tape = true; break;
                case 'V': line.options.variables_debug = true; break;
                case 'X': line.options.take_apart = true; break;
                case 'a': line.options.basic_len_arrtop = true; break;
                case 'f': line.file_type = FileType::Fdx; line.kind_given = true; break;
                case 'm': line.file_type = FileType::Mtx; line.kind_given = true; break;
                case 'r': line.file_type = FileType::Run; line.kind_given = true; break;
                case 'x': line.file_type = FileType::Sdx; line.kind_given = true; break;
                case 's':
                    // The value is the next unused argument; the letter after
                    // the s is passed over unread.
                    if (file_index >= argc) {
                        line.show_usage = true;
                        return line;
                    }
                    scan_hex(argv[file_index], line.systop);
                    ++file_index;
                    if (p[1] != '\0') ++p;
                    break;
                case 'h':
                    line.show_usage = true;
                    return line;
                default:
                    line.show_usage = true;
                    line.unknown_option = *p;
                    return line;
            }
        }
    }
    if (file_index >= argc) {
        line.show_usage = true;
        return line;
    }
    line.file_name = argv[file_index];
    return line;
}

void print_usage() {
    out_text("Usage: brivel [-mrxf] [-s <systop addr override>] <file>\n");
    out_text("-s: Override SYSTOP, usually 0xfb4b. Determines last byte of sysvars.\n");
    out_text("-m: file is a type .mtx.      -r: file is a type .run.\n");
    out_text("-x: file is a type .sdx.      -f: file is a type .fdx.\n");
    out_text("-S: Show System Variables.    -B: Show Basic Debugging.\n");
    out_text("-L: Show Symbol Debugging.    -A: Show Array Debugging.\n");
    out_text("-V: Show Variables Debugging. -N: Show Noddy Debugging.\n");
    out_text("-a: basic len using ARRTOP.\n");
    out_text("\n");
    out_text("brivel lists the files of the Memotech MTX as text. Version ");
    out_text(kVersion);
    out_text("\n");
}

void print_version() {
    out_text("brivel ");
    out_text(kVersion);
    out_text("\n");
}

}  // namespace brivel

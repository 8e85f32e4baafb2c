#include "image/file_headers.h"

#include "common/bytes.h"
#include "common/output.h"

namespace brivel {

void read_mtx_header(InputFile& file, std::uint16_t& image_start, std::uint16_t systop) {
    std::uint8_t marker = read_header_byte(file);
    if (marker != 0xFF) out_format("Warning: Snapshot doesn't not start with a 0xff (0x%2x).\n", marker);

    out_text("MTX Filename: ");
    for (int i = 0; i < 15; ++i) {
        std::uint8_t byte = read_header_byte(file);
        out_char(is_printable(byte) ? static_cast<char>(byte) : '.');
    }
    image_start = read_header_word(file);
    out_format(" STKLIM: 0x%04X. SYSTOP: 0x%04X.\n\n", image_start, systop);
    out_flush();
}

void read_sdx_header(InputFile& file, std::uint16_t& image_start, std::uint16_t& systop) {
    std::uint16_t start = read_header_word(file);
    std::uint16_t length = read_header_word(file);
    image_start = start;
    systop = static_cast<std::uint16_t>(start + length);
}

void read_run_header(InputFile& file, std::uint16_t& code_base, std::uint16_t& code_length) {
    code_base = read_header_word(file);
    code_length = read_header_word(file);
    out_format("Code Base: 0x%04X. Code Length: 0x%04X.\n\n", code_base, code_length);
}

}  // namespace brivel

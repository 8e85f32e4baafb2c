// How a fuzz input maps onto one run of brivel: four bytes of settings, then
// the file. The seed writer encodes its seeds the same way.
//
//   byte 0  bits 0-1: file kind (0 .mtx, 1 .sdx, 2 .run, 3 .fdx)
//           bit 2:    output treated as a terminal (file bytes made safe)
//           bit 3:    an s value is given (bytes 2-3)
//           bit 4:    -T, the whole tape
//   byte 1  bits 0-7: the flags S B L N A V a D, in this order
//   bytes 2-3: the s value, low byte first
//   the rest: the file
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/options.h"

namespace brivel::fuzz {

constexpr std::size_t kSettingsSize = 4;

struct FuzzRun {
    FileType type = FileType::Mtx;
    bool terminal = false;
    Options flags;
    std::uint16_t systop = kDefaultSystop;
    std::span<const std::uint8_t> file;
};

inline FuzzRun decode_run(const std::uint8_t* data, std::size_t size) {
    std::uint8_t settings[kSettingsSize] = {};
    for (std::size_t i = 0; i < kSettingsSize && i < size; ++i) settings[i] = data[i];
    FuzzRun run;
    static constexpr FileType kTypes[] = {FileType::Mtx, FileType::Sdx, FileType::Run, FileType::Fdx};
    run.type = kTypes[settings[0] & 3];
    run.terminal = (settings[0] & 4) != 0;
    run.flags.whole_tape = (settings[0] & 0x10) != 0;
    if ((settings[0] & 8) != 0) run.systop = static_cast<std::uint16_t>(settings[2] | (settings[3] << 8));
    std::uint8_t f = settings[1];
    run.flags.show_sysvars = (f & 0x01) != 0;
    run.flags.basic_debug = (f & 0x02) != 0;
    run.flags.symbol_debug = (f & 0x04) != 0;
    run.flags.noddy_debug = (f & 0x08) != 0;
    run.flags.array_debug = (f & 0x10) != 0;
    run.flags.variables_debug = (f & 0x20) != 0;
    run.flags.basic_len_arrtop = (f & 0x40) != 0;
    run.flags.disassemble_code = (f & 0x80) != 0;
    if (size > kSettingsSize) run.file = {data + kSettingsSize, size - kSettingsSize};
    return run;
}

inline std::vector<std::uint8_t> encode_run(FileType type, std::uint8_t flag_bits, bool terminal,
                                            const std::vector<std::uint8_t>& file, bool whole_tape = false) {
    std::uint8_t kind = 0;
    switch (type) {
        case FileType::Mtx: kind = 0; break;
        case FileType::Sdx: kind = 1; break;
        case FileType::Run: kind = 2; break;
        case FileType::Fdx: kind = 3; break;
    }
    const auto settings = static_cast<std::uint8_t>(kind | (terminal ? 0x04 : 0) | (whole_tape ? 0x10 : 0));
    std::vector<std::uint8_t> bytes{settings, flag_bits, 0x4B, 0xFB};
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
}

}  // namespace brivel::fuzz

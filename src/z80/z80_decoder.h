// The Z80 decoder core: what the bytes at one address are, as data. One
// call gives the instruction's length, where it sends the program, the
// place it reaches when its bytes say so, and its operands; the listings
// turn that into text, and a walk over code can follow it without reading
// any text.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "z80/mnemonic_tables.h"
#include "common/bytes.h"

namespace brivel {

struct Instruction {
    const MnemonicRow* row = nullptr;  // never null after decode
    char index_letter = 0;             // 'X' after DD, 'Y' after FD, else 0
    std::uint8_t length = 0;           // the bytes the instruction takes
    std::uint8_t present = 0;          // of them, the ones there were; fewer when cut short
    // The four bytes from the instruction's start, zeros past the end of
    // the buffer: the first present are the instruction's.
    std::array<std::uint8_t, 4> bytes{};
    Flow flow = Flow::Next;
    bool conditional = false;  // JP cc, JR cc, DJNZ, CALL cc, RET cc
    // Where a JP, JR, DJNZ, CALL or RST lands; none for JP (HL), (IX) or
    // (IY), whose target only the registers know, and none for an
    // instruction cut short.
    std::optional<std::uint16_t> target;
    std::uint8_t displacement = 0;  // the d of (IX+d) and (IY+d)
    // What the row's value placeholder stands for: the byte ("*"), the word
    // ("~"), the displacement byte as stored ("@", 0xFE for -2), or the
    // restart's address ("&").
    std::uint16_t value = 0;

    bool whole() const { return present == length; }
    // Whether the instruction after this one can run next: true unless it
    // always jumps, returns or stops. (A call comes back.)
    bool falls_through() const {
        return flow == Flow::Next || flow == Flow::Call || (conditional && flow != Flow::Stop);
    }
};

namespace decoder_detail {

// The row that the prefixes and the opcode select: CB, ED, DD and FD each
// pick a table of their own; DD CB and FD CB put the displacement before
// the opcode.
inline const MnemonicRow& select_row(const std::array<std::uint8_t, 4>& b, char& index_letter) {
    switch (b[0]) {
        case 0xCB:
            return cb_table[b[1]];
        case 0xED:
            return ed_table[b[1]];
        case 0xDD:
        case 0xFD:
            index_letter = b[0] == 0xDD ? 'X' : 'Y';
            return b[1] == 0xCB ? index_cb_table[b[3]] : index_table[b[1]];
        default:
            return opcode_table[b[0]];
    }
}

}  // namespace decoder_detail

// Decodes the instruction at the start of bytes, which were saved from
// address. Bytes past the end are never read: an instruction that they cut
// short has present below length, only its present bytes, a value and a
// displacement of what is there (the rest as zero), and no target. Every
// byte value starts an instruction: an empty bytes gives a NOP of length 1
// with nothing present.
// It is inline: each walk keeps only what it reads of the result.
inline Instruction decode(Bytes bytes, std::uint16_t address) {
    Instruction in;
    // No instruction takes more than four bytes; those the buffer does not
    // have read as zero.
    if (bytes.size() >= in.bytes.size()) {
        std::memcpy(in.bytes.data(), bytes.data(), in.bytes.size());
    } else {
        std::copy(bytes.begin(), bytes.end(), in.bytes.begin());
    }
    const MnemonicRow& row = decoder_detail::select_row(in.bytes, in.index_letter);
    in.row = &row;
    in.length = row.length;
    in.present = static_cast<std::uint8_t>(std::min<std::size_t>(row.length, bytes.size()));
    in.flow = row.flow;
    in.conditional = row.conditional;
    if (row.has_displacement) in.displacement = in.bytes[row.displacement_at];
    switch (row.value) {
        case ValueKind::None:
            break;
        case ValueKind::Byte:
        case ValueKind::Relative:
            in.value = in.bytes[row.value_at];
            break;
        case ValueKind::Word:
            in.value = static_cast<std::uint16_t>(in.bytes[row.value_at] | (in.bytes[row.value_at + 1] << 8));
            break;
        case ValueKind::Restart:
            // The restart's address is in its opcode, the last byte.
            in.value = in.bytes[row.length - 1] & 0x38;
            break;
    }
    if (!in.whole() || (row.flow != Flow::Jump && row.flow != Flow::Call)) return in;
    switch (row.value) {
        case ValueKind::Word:
        case ValueKind::Restart:
            in.target = in.value;
            break;
        case ValueKind::Relative:
            // From the byte after the instruction, prefixes included.
            in.target = static_cast<std::uint16_t>(address + row.length + static_cast<std::int8_t>(in.value));
            break;
        default:
            break;  // JP (HL), (IX), (IY)
    }
    return in;
}

}  // namespace brivel

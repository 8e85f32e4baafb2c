// The Z80 decoder core: what the bytes at one address are, as data. One
// call gives the instruction's length, where it sends the program, the
// place it reaches when its bytes say so, and its operands; the listings
// turn that into text, and a walk over code can follow it without reading
// any text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "assem/mnemonic_tables.h"
#include "common/bytes.h"

namespace brivel {

struct Instruction {
    const MnemonicRow* row = nullptr;  // never null after decode
    char index_letter = 0;             // 'X' after DD, 'Y' after FD, else 0
    std::uint8_t length = 0;           // the bytes the instruction takes
    std::uint8_t present = 0;          // of them, the ones there were; fewer when cut short
    std::array<std::uint8_t, 4> bytes{};  // the present bytes, zeros after them
    Flow flow = Flow::Next;
    bool conditional = false;  // JP cc, JR cc, DJNZ, CALL cc, RET cc
    // Where a JP, JR, DJNZ, CALL or RST lands; none for JP (HL), (IX) or
    // (IY), whose target only the registers know, and none for an
    // instruction cut short.
    std::optional<std::uint16_t> target;
    std::uint8_t displacement = 0;  // the d of (IX+d) and (IY+d)
    std::uint16_t value = 0;        // the byte, word or displacement byte of the row's value placeholder

    bool whole() const { return present == length; }
    // Whether the instruction after this one can run next: true unless it
    // always jumps, returns or stops. (A call comes back.)
    bool falls_through() const {
        return flow == Flow::Next || flow == Flow::Call || (conditional && flow != Flow::Stop);
    }
};

// Decodes the instruction at the start of bytes, which were saved from
// address. Bytes past the end are never read: an instruction that they cut
// short has present below length, only its present bytes, a value and a
// displacement of what is there (the rest as zero), and no target. Every
// byte value starts an instruction: an empty bytes gives a NOP of length 1
// with nothing present.
Instruction decode(Bytes bytes, std::uint16_t address);

}  // namespace brivel

// Code told from data: which bytes of a piece of code are listed as Z80
// instructions. The emulated MTX says where the CPU began an instruction;
// a static walk adds what the instructions reach from there and from the
// entry point:
//   - it follows the next instruction and the targets of JP, JR, DJNZ,
//     CALL and RST;
//   - it stops after an unconditional JP or JR, RET, RETI, RETN, JP (HL),
//     (IX) or (IY), and HALT;
//   - it steps over the bytes that follow RST 0x10 and RST 0x28, which the
//     ROM reads and returns after: they stay data.
// Every other byte is data. Where two decodes would share bytes, what the
// CPU ran wins, and after it whichever the walk met first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "code/code_labels.h"
#include "common/bytes.h"

namespace brivel {

// The number of bytes that follow a RST 0x10 as the ROM reads them, in
// after (the bytes from the one after the RST on): control bytes while the
// one read has bit 5 set, a control byte from 0x80 to 0xBF followed by
// (byte AND 0x1F) characters. What after lacks is counted as if there:
// the count can be more than after.size().
std::size_t screen_output_length(Bytes after);

// Traces code saved from base. ran holds the addresses where the CPU began
// an instruction made of these bytes as saved, in any order (addresses
// outside the code are passed over); entries the places the code is entered
// (a code file's base). labels receives, per byte of the code, kStart where
// a listed instruction starts and kReached where a listed instruction's
// jump, call or restart lands: a label stands where both meet. Past its
// first 65,536 bytes, where the addresses have wrapped, nothing is code.
void trace_code(Bytes code, std::uint16_t base, std::span<const std::uint16_t> ran,
                std::span<const std::uint16_t> entries, CodeLabels& labels);

}  // namespace brivel

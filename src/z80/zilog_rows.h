// The Z80 instructions in Zilog's own spelling, for source that an
// assembler reads back: "CP B", "OUT (n),A", "JP (HL)", "EX (SP),HL",
// "(IX-3)". The MTX listings keep the spellings of mnemonic_tables.h; these
// rows are made from those, one rule per difference, and say where no text
// would assemble back to the same bytes:
//   - bytes that start no instruction (the "DB 0xED,0x.." rows) and a lone
//     prefix;
//   - a DD or FD prefix on an instruction that does not use HL, and the
//     undocumented DD CB / FD CB forms that also copy into a register:
//     an assembler writes them without the prefix, or not at all;
//   - ED 63 and ED 6B, the second encodings of LD (nn),HL and LD HL,(nn);
//   - SLL and IN F,(C), which not every assembler knows.
// IXh, IXl, IYh and IYl are marked, for an assembler that lacks them.
#pragma once

#include "z80/mnemonic_tables.h"
#include "z80/z80_decoder.h"

namespace brivel {

struct ZilogRow {
    // The text in Zilog's spelling, shaped as the MTX row it comes from:
    // the same placeholders, the same bytes. The displacement of (I%^) is
    // written with its sign ("+5", "-3").
    MnemonicRow row;
    bool as_bytes = false;    // no assembler text gives these bytes back
    bool index_half = false;  // names IXh, IXl, IYh or IYl
};

// The Zilog row of a decoded instruction: the row of the same table and
// opcode as in.row.
const ZilogRow& zilog_row(const Instruction& in);

}  // namespace brivel

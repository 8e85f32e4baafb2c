// Code written as assembler source that assembles back to its bytes: the
// instructions in Zilog's spelling (z80/zilog_rows.h), the data as DEFB
// rows, an ORG at the code's address, labels where the code's jumps, calls
// and word operands reach a line of its own, and EQU lines for the
// addresses outside the code that it uses: the system variables by their
// names, the ROM's entries (below 0x4000) as ROM_%04X, others as L%04X.
//
// Code is told from data as the marks say (code_trace.h): an instruction
// where a byte is marked kStart, data elsewhere. An instruction that no
// assembler text gives back, or that the code's end cuts short, is
// written as DEFB of its bytes. Data rows hold at most eight bytes; a run
// of four or more characters from 0x20 to 0x7E, a double quote and a
// backslash excepted, is one quoted string, which both assemblers read
// back unchanged.
#pragma once

#include <string>

#include "code/code_labels.h"
#include "common/bytes.h"

namespace brivel {

// The assembler the source is for: pasmo knows IXh, IXl, IYh and IYl,
// z80asm does not, and gets their bytes as DEFB.
enum class AsmDialect { Pasmo, Z80asm };

// The source of code, whose first byte is at marks.base. The marks past
// code's end are not read; code past 65,536 bytes, where the addresses
// would wrap, is data.
std::string code_source(Bytes code, const CodeLabels& marks, AsmDialect dialect = AsmDialect::Pasmo);

}  // namespace brivel

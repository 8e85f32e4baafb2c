// The lines of a code listing, one call per instruction, laid out as those
// of an ASSEM block, with labels of the code's own.
#pragma once

#include "code/code_labels.h"
#include "common/line_buffer.h"
#include "common/region.h"
#include "z80/instruction_text.h"
#include "z80/z80_decoder.h"

namespace brivel {

// The place a jump, call or restart reaches as its label "L%04X" where
// labels has one, else "#%04X" ("#%02X" for a restart); every other word
// "#%04X"; bytes and displacements decimal.
void name_by_labels(const Instruction& in, const CodeLabels& labels, OperandTexts& texts);

// Lists the instruction at the walk's next byte, with a label "L%04X:"
// where labels has one and no comment; its operands named by the code's
// labels. The walk's bytes are the code alone: an instruction that their
// end cuts short is listed as "DB 0x..,0x.." of the bytes that are there.
// The walk moves past the instruction; the result is its length, 0 with no
// byte left.
int disassemble_code(Region& walk, const CodeLabels& labels, LineBuffer& lines);

}  // namespace brivel

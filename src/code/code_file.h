// A code file's code listed as Z80 instructions, with labels of its own at
// the places its jumps, calls and restarts reach.
#pragma once

#include <cstdint>
#include <span>

#include "code/code_labels.h"
#include "common/bytes.h"
#include "common/input_file.h"
#include "mtx/mtx_machine.h"

namespace brivel {

// Finds the labels the code has decoded straight through, every byte an
// instruction's (the decode that telling code from data is measured
// against: bench/code_targets.cpp): one walk over the instructions from the
// first byte, noting where each starts and where each jump, call or restart
// lands; a label stands where both meet. A place inside an instruction, or
// outside the code, gets none.
void find_code_labels(Bytes code, std::uint16_t base, CodeLabels& labels);

// Lists bytes that the file put into machine's memory at base, after the
// machine's runs, told from data (code_trace.h): the instructions that the
// CPU ran at these bytes as the file put them, and those a walk reaches
// from there, the rest as DB rows (data_rows.h); then "\nSymbols:\n" and
// the labels. Bytes that never ran are all data.
void list_ran_code(const MtxMachine& machine, Bytes code, std::uint16_t base);

// Lists code, its first byte at labels.base, with the instructions where
// labels has them start and the bytes between as DB rows; then
// "\nSymbols:\n" and the labels. Flushes standard output at the end.
void list_labelled_code(Bytes code, const CodeLabels& labels);

// Runs a code file's code, saved from base, on machine (fresh) from base
// (code_run.h) and traces it (code_trace.h) from what ran at its saved
// bytes and from base. The machine is left as the run left it.
void trace_code_file(MtxMachine& machine, Bytes code, std::uint16_t base, CodeLabels& labels);

// Reads the next length bytes of the file, the code saved from base, and
// lists them: the code runs on the emulated MTX from base (code_run.h), and
// what it ran and what a walk reaches from there and from base is listed as
// instructions, one line each, the rest as DB rows; then "\nSymbols:\n" and the labels,
// four to a row as an ASSEM block's ("L%04X", padded to 12, then
// "  %04X  "). A file that ends before the code does is listed as far as it
// goes, with a line that says so. Then the code that ran where the running
// code had moved or made it (moved_code.h). Flushes standard output at the
// end.
// Returns 0; a buffer that cannot be had ends the run (read_region).
int list_code_file(InputFile& file, std::uint16_t base, std::uint16_t length);

}  // namespace brivel

// A code file's code listed as Z80 instructions, with labels of its own at
// the places its jumps, calls and restarts reach.
#pragma once

#include <cstdint>
#include <span>

#include "code/code_labels.h"
#include "code/ran_starts.h"
#include "common/bytes.h"
#include "mtx/run_record.h"

namespace brivel {

// Lists bytes that the file put into memory at base as its piece source
// (run_record.h), after the runs whose starts are indexed in starts, told
// from data (code_trace.h): the
// instructions that the CPU ran at these bytes as the file put them, and
// those a walk reaches from there, the rest as DB rows (data_rows.h); then
// "\nSymbols:\n" and the labels. Bytes that never ran are all data.
void list_ran_code(const StartsBySource& starts, Bytes code, std::uint16_t base, ByteSource source);
// The same bytes traced, as list_ran_code lists them.
void trace_ran_code(const StartsBySource& starts, Bytes code, std::uint16_t base, ByteSource source,
                    CodeLabels& labels);

// Lists code, its first byte at labels.base, with the instructions where
// labels has them start and the bytes between as DB rows; then
// "\nSymbols:\n" and the labels. Flushes standard output at the end.
void list_labelled_code(Bytes code, const CodeLabels& labels);

// Traces a code file's code, saved from base, after run (its run from base)
// as code told from data (code_trace.h): from what ran at its saved bytes
// and from base.
void trace_code_file(const MtxRun& run, Bytes code, std::uint16_t base, CodeLabels& labels);

// Lists a code file's code, saved from base, of which the file holds code
// out of length bytes, after run (its run from base): what it ran and what
// a walk reaches from there and from base is listed as instructions, one
// line each, the rest as DB rows; then "\nSymbols:\n" and the labels, four
// to a row as an ASSEM block's ("L%04X", padded to 12, then "  %04X  "). A
// file that ends before the code does is listed as far as it goes, with a
// line that says so. Then the code that ran where the running code had
// moved or made it (moved_code.h). Flushes standard output at the end.
void list_code_file(Bytes code, std::uint16_t base, std::uint16_t length, const MtxRun& run);

}  // namespace brivel

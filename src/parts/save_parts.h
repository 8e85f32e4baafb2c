// The parts of a file that the listing finds without running anything: a
// save's header, system variables, program area, variables and calculator
// stack (an .mtx or .sdx file), a code file's header and code (.run), and
// the rest of the file as one rest part; with the texts of a save: its
// program as LIST shows it, its Noddy pages and its variables.
#pragma once

#include <cstdint>
#include <string>

#include "code/code_labels.h"
#include "common/bytes.h"
#include "common/options.h"
#include "parts/file_parts.h"

namespace brivel {

// A save at the start of whole (the file's bytes), an .mtx or an .sdx one
// by type, read as the listing reads it with the run's options: each region
// is the bytes the listing read for it, cut where the file ends. The texts:
//   program.bas   the BASIC lines as LIST shows them, one program line per
//                 text line, an ASSEM block as its source; a hidden
//                 program's lines too, and no note of the listing's own;
//   noddy.txt     the Noddy pages, as listed;
//   variables.txt the variables and arrays, as listed.
// Nothing is written on standard output.
FileParts take_apart_save(const std::string& name, Bytes whole, FileType type, std::uint16_t systop);

// A code file: its header, its code (code_length bytes, fewer where the
// file ends) saved from code_base, marked as code told from data by code
// (code_trace.h, its base code_base), and the rest.
FileParts take_apart_code_file(const std::string& name, Bytes whole, const CodeLabels& code);

// The code file header's code base and length, as read_run_header reads
// them (bytes past the end read as zero).
void code_file_header(Bytes whole, std::uint16_t& code_base, std::uint16_t& code_length);
constexpr std::uint64_t kCodeFileHeaderLength = 4;

}  // namespace brivel

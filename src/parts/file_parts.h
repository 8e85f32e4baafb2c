// The parts of one file, as -X takes it apart: the pieces of the file in
// file order, which cover every byte of it exactly once, and the code that
// ran where the running code had moved or made it, which the file holds
// nowhere as it ran.
//
// The take-apart of a save (save_parts.h) finds the header, the system
// variables, the program area, the variables and the calculator stack, and
// leaves the rest of the file as one rest part. What the emulated MTX finds
// after them (the blocks its loaders read, record padding, slack, a later
// save) is placed over that rest with place_part, which splits it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code/code_labels.h"
#include "common/bytes.h"

namespace brivel {

enum class PartKind {
    Header,
    SystemVariables,
    ProgramArea,
    Variables,
    CalculatorStack,
    Code,   // a code file's code
    Block,  // bytes a loader read from the tape
    Save,   // a later save on the same tape
    Padding,
    Slack,
    Rest,   // what nothing else places
};

// The kind as parts.json and the part's file name spell it: "header",
// "system variables", "program area"...; in a file name the spaces are
// hyphens.
std::string_view kind_name(PartKind kind);

// Who read a block from the tape: the address of the CALL or JP that
// reached the tape routine, and the BASIC line whose ASSEM block ran, when
// the run was one.
struct LoadedBy {
    std::uint16_t caller = 0;
    std::optional<std::uint16_t> basic_line;
};

struct Part {
    PartKind kind = PartKind::Rest;
    std::uint64_t offset = 0;  // in the file
    std::uint64_t length = 0;
    std::optional<std::uint16_t> address;  // where the MTX puts its first byte
    std::optional<LoadedBy> loaded_by;
    // For a part that holds code: per byte, CodeLabels::kStart where an
    // instruction starts (kReached where a jump lands), as code_trace.h
    // tells code from data; labels.base is the part's address. The part is
    // then written as source too. Empty for a part without code.
    CodeLabels code;
    bool has_code = false;
};

// Code that ran where the running code had put it: moved (a copy of the
// file's bytes from source_offset) or made.
struct RanStretch {
    bool moved = false;
    std::optional<std::uint64_t> source_offset;  // moved: where the file holds its bytes
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes;  // as memory holds them at the end of the runs
    CodeLabels code;                  // base = address
};

// A text of the file's, written as it stands: program.bas, noddy.txt,
// variables.txt.
struct PartText {
    std::string name;
    std::string text;
};

struct FileParts {
    std::string name;          // the file's name without its directory
    std::uint64_t size = 0;    // of the file
    std::vector<Part> parts;   // in file order, end to end from 0 to size
    std::vector<RanStretch> stretches;
    std::vector<PartText> texts;
};

// Adds a part at the end of parts (whose last part must end where it
// starts); a part of no bytes is not added.
void append_part(FileParts& file, const Part& part);

// Places part over the rest parts that hold its bytes: the one rest part
// that holds all of them is split around it. False, and nothing changed,
// when part has no bytes or some of them are not in one rest part (they
// already belong to another part, or lie past the file's end).
bool place_part(FileParts& file, const Part& part);

// Whether the parts cover 0 to size end to end, each once.
bool covers_file(const FileParts& file);

// The part's bytes of the whole file.
Bytes part_bytes(Bytes whole, const Part& part);

}  // namespace brivel

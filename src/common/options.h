// The run's option flags: all off at start, switched on by letters of the
// first argument, read by the listing stages.
#pragma once

#include <cstdint>

namespace brivel {

struct Options {
    bool show_sysvars = false;      // S
    bool basic_debug = false;       // B
    bool symbol_debug = false;      // L
    bool noddy_debug = false;       // N
    bool array_debug = false;       // A
    bool variables_debug = false;   // V
    bool basic_len_arrtop = false;  // a
    bool disassemble_code = false;  // D: a .run file's code as Z80 instructions
    bool whole_tape = false;        // T: run the save's loaders and list what they read
    bool take_apart = false;        // X: each part of the file to a file of its own
    // Not a letter: set by -X while it lists a program for program.bas, as
    // the MTX's LIST shows it: ASSEM blocks as their source, and none of
    // the listing's own notes (a hidden program, a file that ends early).
    bool program_text = false;
};

extern Options options;

// Sets a flag of the run's options for as long as it lives.
class OptionSet {
public:
    OptionSet(bool Options::*flag, bool value) : flag_(flag), before_(options.*flag) { options.*flag = value; }
    ~OptionSet() { options.*flag_ = before_; }
    OptionSet(const OptionSet&) = delete;
    OptionSet& operator=(const OptionSet&) = delete;

private:
    bool Options::*flag_;
    bool before_;
};

enum class FileType { Mtx, Run, Sdx, Fdx };

// SYSTOP of a standard MTX: the top of the system variables that are saved.
constexpr std::uint16_t kDefaultSystop = 0xFB4B;

}  // namespace brivel

// The order in which a BASIC program enters machine code, found by walking
// the program as BASIC runs it: from its first line, statement by
// statement (a ':' outside a string ends one), following the jumps whose
// targets are written as line numbers.
//
// What BASIC runs of the machine's own:
// - an ASSEM line, when the walk reaches its block: BASIC jumps to the
//   block's first code byte, and a RET goes on with the next line;
// - USR(n) with n a constant (decimal, or hex after '#', as the MTX writes
//   numbers in a line: digits in the text), anywhere in a statement;
// - USER, which enters the hook at 0xFA89.
//
// How the walk reads a line:
// - GOTO n, and THEN n or ELSE n, go to line n; RUN n too, and RUN to the
//   first line. GOSUB n goes to line n and RETURN comes back after the
//   GOSUB; ON ... GOTO/GOSUB takes each of its line numbers in turn (up to
//   the first item that is not one), then the next statement (an index out
//   of range goes on there).
// - IF takes both ways, first the way on which the condition holds: after
//   THEN (or at the GOTO or GOSUB written without it) to the ELSE, after
//   which the line is left; then after the first ELSE that follows, or the
//   next line when there is none.
// - REM leaves the line; DATA runs to the next ':' outside a string, and
//   nothing in it is a keyword; a string holds no keyword and no ':'.
// - The text of a line ends at its first 0xFF or at its ASSEM block, whose
//   bytes are never read as keywords. The block is reached when the walk
//   gets to the end of that text.
// - STOP, NEW and LOAD (another program takes this one's place) end the
//   walk's way, as does the end of the program.
// - A line number that no line has ends the way, as BASIC stops there with
//   an error. A GOTO (or RUN, or ON ... GOTO item) whose target is not a
//   constant ends the way too: what BASIC runs next is not known, and the
//   statements after it run only if something jumps to them. A GOSUB whose
//   target is not a constant goes on after it, where the subroutine
//   returns to.
// - Every statement is walked once. A way that reaches a statement walked
//   already ends there: what follows it was walked (or waits to be). A
//   GOSUB to a line walked already goes on after the GOSUB, as the
//   subroutine would return. RETURN with no GOSUB ends its way.
// - A GOSUB whose subroutine the walk could not follow to a RETURN (it ran
//   into statements walked from elsewhere) has the place after it walked
//   at the end, in the order the GOSUBs were met.
// The walk takes each statement and each line end once and keeps a call
// per GOSUB met, so its time and memory grow with the program's size
// whatever the lines say.
#pragma once

#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace brivel {

constexpr std::uint16_t kUserHook = 0xFA89;

enum class BasicEntryKind { Assem, Usr, User };

struct BasicEntry {
    BasicEntryKind kind = BasicEntryKind::Assem;
    // Where the code is entered: an ASSEM block's first code byte, USR's
    // argument, kUserHook for USER.
    std::uint16_t address = 0;
    std::uint16_t line = 0;  // the number of the BASIC line that enters it
    // False for an ASSEM block that the walk never reached.
    bool reached = true;
};

// The entries of the program whose area's bytes lie from origin on and
// whose first line is at first_line (BASBOT, or the origin of a hidden
// program): those the walk reaches, in the order it reaches them, then
// the ASSEM blocks with code that it does not reach, in program order.
// The lines are the records that the walk through the area takes
// (program_area_lines).
std::vector<BasicEntry> basic_run_order(Bytes area, std::uint16_t origin, std::uint16_t first_line);

}  // namespace brivel

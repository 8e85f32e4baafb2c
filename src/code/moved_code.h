// The code that ran where the running code had put it, listed where it
// ran: code that moved itself ("Moved: %u bytes from 0x%04X run at
// 0x%04X.") and code that it unpacked or made ("Made while running: %u
// bytes at 0x%04X."). The listing of the file's bytes as they were saved
// shows these bytes as data wherever they never ran as saved; this one
// follows it.
//
// Each stretch of memory that the code wrote and ran in (written_code.h)
// is traced as code told from data (code_trace.h), from the places where
// the CPU began an instruction in it, over its bytes as the code ran them
// (the record's as_run); the walk stays inside the stretch. What is listed
// runs from the first instruction that ran there to the end of the last,
// with the data between them as DB rows; a section of one instruction, or
// of bytes all of one value (memory cleared and run through), is not
// listed. It is a copy when the file holds the same bytes somewhere
// (copy_source.h), with the first such place as its source; otherwise it
// was made. Where the program changed bytes of it after they ran (a score
// kept in an operand), a line after the heading names them: "The program
// changed %u of these bytes after they ran:", then their addresses
// ("  0x%04X", eight to a line).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "code/code_labels.h"
#include "code/copy_source.h"
#include "common/bytes.h"
#include "mtx/run_record.h"

namespace brivel {

// Where the blank line that parts one stretch's listing from what is
// around it goes: before its heading (after a code file's labels), or
// after its labels (as after each block of a tape).
enum class BlankLine { Before, After };

// How much moved and made code the listing of one file shows, all its
// saves together: each stretch takes its bytes and one more (in memory, the
// byte that ends it), and one memory's worth fits, 65,536 bytes and the
// one after the last. The listing of a stretch is at most 92 bytes for
// each of those, so the listing of a file stays within its bound however
// many saves it holds and however short their stretches.
constexpr std::uint32_t kMovedBytesPerFile = 0x10000 + 1;

// One section of moved or made code: its bytes as the code ran them, from
// the first instruction that ran there to the end of the last, their marks
// (labels.base its address), the addresses among them that held other
// bytes when the runs ended, and the address of its copy's source among
// the file's bytes, if it is a copy.
struct MovedSection {
    Bytes bytes;
    CodeLabels labels;
    std::vector<std::uint16_t> changed;
    std::optional<std::uint16_t> source;
};

// The sections of run, in address order, that fit in bytes_left (as
// kMovedBytesPerFile counts; what they take is taken off it), and the sum
// of the lengths of those that do not, from the first that does not fit on.
struct MovedCode {
    std::vector<MovedSection> sections;
    std::uint32_t not_listed = 0;
};
MovedCode find_moved_code(const MtxRun& run, std::span<const HeldBytes> held, std::uint32_t& bytes_left);

// Lists each such stretch of run, in address order: its heading, its
// lines, "\nSymbols:\n" and its labels (L%04X, of its own targets only),
// with a "\n" where blank says. held is where the file's bytes stand in
// memory, to find copies in. Lists nothing when no written byte ran.
// bytes_left is how much of such stretches the file's listing may still
// show (as kMovedBytesPerFile counts), and what is shown is taken off it;
// once a stretch does not fit, it and those after it are counted in one
// line instead, "%u more bytes of code moved or made while running are not
// listed.\n", with the sum of their lengths.
void list_moved_code(const MtxRun& run, std::span<const HeldBytes> held, BlankLine blank,
                     std::uint32_t& bytes_left);

}  // namespace brivel

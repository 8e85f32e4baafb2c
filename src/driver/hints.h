// Hints for a user who seems to have asked for the wrong thing: lines after
// the header line that name the option which would list the file as its
// bytes suggest.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/input_file.h"

namespace brivel {

// What the command line says of the file being listed: its name as given,
// and whether a kind letter chose its kind. Without a name no hint is given.
struct FileNaming {
    std::string_view name;
    bool kind_given = true;
};

// The hint for a file whose name says it is of a kind that no letter asked
// for: with no kind letter, a name ending in .run, .sdx or .fdx (in any
// case) gives "The file's name ends in <ending>: -<letter> lists it as that
// kind.\n". Returns whether it printed the line.
bool hint_at_file_kind(const FileNaming& naming);

// The hint for an .mtx file saved with another SYSTOP than the one in use:
// when the SYSTOP variable of the block differs from systop, and the BASIC
// lines walk from BASBOT to exactly BASTOP with the block that ends at the
// saved SYSTOP but not with the one that ends at systop, "The system
// variables say SYSTOP is 0x<saved>: brivel -s <saved> <name> lists them
// that way.\n". The file is looked at ahead, not consumed: the listing then
// reads it as before. Returns whether it printed the line.
bool hint_at_systop(InputFile& file, const FileNaming& naming, std::uint16_t image_start, std::uint16_t systop);

}  // namespace brivel

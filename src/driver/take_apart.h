// -X: the file taken apart into a folder of its own, NAME.parts in the
// current directory, instead of being listed (parts/).
#pragma once

#include <string>

#include "driver/command_line.h"
#include "driver/save_listing.h"

namespace brivel {

// The most of a file that -X takes apart, as -T holds: a larger file is
// refused, so that the parts always cover the whole of it.
constexpr std::size_t kTakenApart = kTapeKept;

// The folder for a file: its name without the directory, and ".parts".
std::string part_folder_name(const std::string& file_name);

// Takes apart the command line's file; returns the exit status: 0 when
// every file was written, 1 when the folder was there already (nothing is
// written then), a file could not be written or read, or the file is
// larger than kTakenApart, each said in one line on standard error; 255
// when the file cannot be opened, as for a listing.
int take_apart_command(const CommandLine& line);

}  // namespace brivel

// The folder that -X writes a file's parts into, NAME.parts, and the files
// in it: each part's bytes as NN-kind-ADDR.bin (NN its place in the file,
// ADDR its MTX address in hex, left out for a part the MTX puts nowhere),
// each part with code as NN-kind-ADDR.asm too, each moved or made stretch
// of code as NN-moved-ADDR.bin and .asm (or made), numbered on after the
// parts, the texts, and parts.json last. Each file is written under a
// temporary name in the folder and renamed once it is whole, so a failed
// write leaves no file behind; nothing is written outside the folder.
#pragma once

#include <string>

#include "common/bytes.h"
#include "parts/file_parts.h"

namespace brivel {

enum class FolderMade { Made, Exists, Failed };

// Makes the folder; Exists when something of that name is already there
// (a folder, a file), which -X leaves untouched. error gets errno.
FolderMade make_part_folder(const std::string& folder, int& error);

// Writes the files of file's parts into folder, whole being the file's
// bytes, and one line on standard output for each file written: its path,
// folder/name. False at the first file that cannot be written, with
// errno in error and the name in failed; the files written before it stay.
bool write_parts(const FileParts& file, Bytes whole, const std::string& folder, int& error, std::string& failed);

// The name a part's files take, without ".bin" or ".asm".
std::string part_file_stem(std::size_t number, std::size_t count, const Part& part);

}  // namespace brivel

// parts.json: what -X wrote, for a program to read. Schema 1:
//   {"schema": 1,
//    "file": {"name": "game.mtx", "size": 4711, "sha256": "<64 hex digits>"},
//    "parts": [{"kind": "header", "offset": 0, "length": 18, "address": null,
//               "loaded_by": null, "file": "00-header.bin",
//               "source": null}, ...],
//    "code": [{"kind": "moved", "address": 49166, "length": 12,
//              "source_offset": 36, "file": "...bin", "source": "...asm"}],
//    "texts": ["program.bas", "noddy.txt", "variables.txt"]}
// The parts come in file order and cover the file end to end. address is
// the MTX address of a part's first byte (null where the MTX puts it
// nowhere: a header, the rest); loaded_by, for a block, is {"caller":
// <address>, "basic_line": <number or null>}; source is the .asm written
// for a part with code. Numbers are decimal.
#pragma once

#include <string>
#include <vector>

#include "parts/file_parts.h"

namespace brivel {

// The names of the files written for each part and each stretch, in the
// order of file.parts and file.stretches; an empty source for one without
// code.
struct WrittenNames {
    std::vector<std::string> part_files, part_sources;
    std::vector<std::string> stretch_files, stretch_sources;
};

std::string parts_json(const FileParts& file, const std::string& sha256, const WrittenNames& names);

}  // namespace brivel

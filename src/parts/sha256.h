// The SHA-256 of a file's bytes, by GNU Nettle, for parts.json.
#pragma once

#include <string>

#include "common/bytes.h"

namespace brivel {

// Sixty-four lower-case hexadecimal digits.
std::string sha256_hex(Bytes bytes);

}  // namespace brivel

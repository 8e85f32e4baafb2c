// The printf conversions that the listings use most, formatted directly:
// vsnprintf spends several hundred instructions on a call before it writes
// a character, and a listing makes a call for every line or field.
#pragma once

#include <cstdarg>
#include <string>

namespace brivel {

// Appends format with its arguments to out exactly as vsnprintf would, for
// formats whose conversions are all %d, %u, %x, %X, %c, %s or %% with the
// flags '-' and '0', a width, and for %s a precision. For any other format
// it appends nothing and returns false (the arguments are then used up; the
// caller formats from a copy of them).
bool quick_format(std::string& out, const char* format, va_list args);

}  // namespace brivel

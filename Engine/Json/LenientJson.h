// Turns the lenient JSON form into standard JSON before parsing: single-quoted
// strings become double-quoted, raw control characters inside strings become
// escapes. Outside strings only a negative zero written as a whole number
// changes ("-0" becomes "-0.0", which the parser reads with its sign).
#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Throws JsonError when arrays and objects nest deeper than `maxDepth`.
std::string ToStandardJson(std::string_view text, int maxDepth);

} // namespace Engine

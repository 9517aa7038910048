// Turns the lenient JSON form into standard JSON before parsing: single-quoted
// strings become double-quoted, raw control characters inside strings become
// escapes. Text outside strings is left as it is.
#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Throws JsonError when arrays and objects nest deeper than `maxDepth`.
std::string ToStandardJson(std::string_view text, int maxDepth);

} // namespace Engine

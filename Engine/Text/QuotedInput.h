// Outside input (a flag, a key, a value) quoted for a message: control
// characters shown as '?', and text past 80 bytes cut (never inside a UTF-8
// character) and marked with "...", so one bad input stays one short line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr std::size_t kQuotedInputMax = 80;

// "\"text\"", or "\"first 80 bytes...\"".
std::string QuotedInput(std::string_view text);

} // namespace Engine

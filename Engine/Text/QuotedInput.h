// Outside input (a flag, a key, a value) quoted for a message: control
// characters shown as '?', and text past 80 bytes cut (never inside a UTF-8
// character) and marked with "...", so one bad input stays one short line.
// Text a peer sent (a reply body) is logged escaped the same way, its
// control characters written as \xNN so none reaches a terminal or starts a
// line of its own.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr std::size_t kQuotedInputMax = 80;

// "\"text\"", or "\"first 80 bytes...\"".
std::string QuotedInput(std::string_view text);

// "a\x1b[31m b", or "first 80 bytes..." (no quotes; the cut counts the bytes
// before escaping).
std::string EscapedInput(std::string_view text);

} // namespace Engine

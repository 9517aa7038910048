// Re-writes a JSON text (standard or single-quoted) in the compact form the
// game's JSON service writes, keeping member order.
#pragma once
#include <string>
#include <string_view>

namespace PrefsTool {

// Throws Engine::JsonError when `text` is not JSON.
std::string CompactJson(std::string_view text);

} // namespace PrefsTool

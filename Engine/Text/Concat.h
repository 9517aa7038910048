// Joining texts into one string in a single allocation.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The parts one after another. Also the way to start a text with a literal:
// `"[" + std::string(...)` (operator+ inserting at the front of a temporary)
// makes GCC 12 report a -Wrestrict false positive at -O3 (GCC bug 105329),
// which appending avoids.
inline std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text.append(part);
  return text;
}

} // namespace Engine

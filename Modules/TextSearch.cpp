// Case-insensitive substring search without allocating.
#include "Modules/TextSearch.h"

#include <cctype>

namespace _VexaModules {

namespace {
// Tries the part at each start position, comparing lowered characters; the unsigned cast keeps
// negative chars out of tolower, where they are undefined.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
} // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < part.size() && Lower(text[i + k]) == Lower(part[k])) ++k;
    // An empty part matches here at once, even in empty text.
    if (k == part.size()) return true;
  }
  return false;
}

} // namespace _VexaModules

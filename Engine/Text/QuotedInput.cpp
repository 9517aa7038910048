// Quoting and cutting outside input for messages.
#include "Engine/Text/QuotedInput.h"

namespace Engine {

std::string QuotedInput(std::string_view text) {
  std::size_t cut = text.size();
  if (cut > kQuotedInputMax) {
    cut = kQuotedInputMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut; // a continuation byte
  }
  std::string out = "\"";
  for (char c : text.substr(0, cut)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (cut < text.size()) out += "...";
  out += '"';
  return out;
}

} // namespace Engine

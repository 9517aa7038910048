// Quoting and cutting outside input for messages.
#include "Engine/Text/QuotedInput.h"

namespace Engine {

namespace {
// Where `text` is cut: at 80 bytes, moved back off UTF-8 continuation bytes.
std::size_t CutAt(std::string_view text) {
  std::size_t cut = text.size();
  if (cut > kQuotedInputMax) {
    // If a three-byte character starts at byte 79, byte 80 is a continuation byte and the cut
    // moves back to 79, leaving the character out whole.
    cut = kQuotedInputMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  }
  return cut;
}

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
// count as control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }
} // namespace

std::string QuotedInput(std::string_view text) {
  const std::size_t cut = CutAt(text);
  std::string out = "\"";
  for (char c : text.substr(0, cut)) out += IsControl(c) ? '?' : c;
  if (cut < text.size()) out += "...";
  out += '"';
  return out;
}

std::string EscapedInput(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::size_t cut = CutAt(text);
  std::string out;
  for (char c : text.substr(0, cut)) {
    if (!IsControl(c)) {
      out += c;
      continue;
    }
    // Unsigned, so the shift gives an index from 0 to 15: byte 0x1b becomes \x1b.
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
  }
  if (cut < text.size()) out += "...";
  return out;
}

} // namespace Engine

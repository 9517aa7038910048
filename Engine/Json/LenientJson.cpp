// The quote and control-character conversion in front of the JSON parser.
#include "Engine/Json/LenientJson.h"

#include "Engine/Json/JsonError.h"

namespace Engine {
namespace {

void AppendControlEscape(std::string& out, unsigned char c) {
  static constexpr char digits[] = "0123456789abcdef";
  switch (c) {
  case '\t':
    out += "\\t";
    return;
  case '\n':
    out += "\\n";
    return;
  case '\r':
    out += "\\r";
    return;
  case '\b':
    out += "\\b";
    return;
  case '\f':
    out += "\\f";
    return;
  default:
    out += "\\u00";
    out += digits[c >> 4];
    out += digits[c & 0xf];
  }
}

// "-0" at `i` as a whole number token (no fraction, exponent or more digits).
bool IsWholeNegativeZero(std::string_view text, std::size_t i) {
  if (text[i] != '-' || i + 1 >= text.size() || text[i + 1] != '0') return false;
  if (i + 2 == text.size()) return true;
  const char next = text[i + 2];
  return !(next >= '0' && next <= '9') && next != '.' && next != 'e' && next != 'E';
}

} // namespace

std::string ToStandardJson(std::string_view text, int maxDepth) {
  std::string out;
  out.reserve(text.size() + 8);
  char quote = 0; // the quote of the string we are in, 0 outside strings
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote == 0) {
      if (c == '"' || c == '\'') {
        quote = c;
        out += '"';
        continue;
      }
      if (c == '[' || c == '{') {
        if (++depth > maxDepth) throw JsonError("nested deeper than " + std::to_string(maxDepth) + " levels");
      } else if (c == ']' || c == '}') {
        --depth;
      } else if (IsWholeNegativeZero(text, i)) {
        // The parser reads "-0" as the integer 0; as "-0.0" it keeps the sign.
        out += "-0.0";
        ++i;
        continue;
      }
      out += c;
      continue;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      if (next == '\'') {
        out += '\'';
      } else {
        out += '\\';
        out += next;
      }
    } else if (c == quote) {
      out += '"';
      quote = 0;
    } else if (c == '"') {
      out += "\\\""; // a double quote inside a single-quoted string
    } else if (static_cast<unsigned char>(c) < 0x20) {
      AppendControlEscape(out, static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace Engine

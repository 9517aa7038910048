// Compact JSON output: separators, shortest round-trip numbers, string escapes.
#include "Engine/Json/JsonWriter.h"

#include "Engine/Text/Utf8.h"

#include <charconv>
#include <cmath>

namespace Engine {
namespace {

// Builds JSON in one growing string as the caller issues tokens, with a single flag telling
// whether the next value needs a comma in front. Values and opening brackets pass through
// BeforeValue, closing brackets raise the flag for the next sibling, and Key lowers it so that its
// value follows the colon directly. Nesting is not tracked: the caller must balance Begin and End
// calls and write a key before each member's value.
void AppendUnicodeEscape(std::string& out, unsigned code) {
  static constexpr char digits[] = "0123456789abcdef";
  out += "\\u";
  // Highest four bits first, always four digits: 0x2028 gives 2, 0, 2, 8 and 0x85 gives 0, 0, 8,
  // 5.
  for (int shift = 12; shift >= 0; shift -= 4)
    out += digits[(code >> shift) & 0xf];
}

} // namespace

void JsonWriter::BeforeValue() {
  if (m_needComma) m_out += ',';
  m_needComma = true;
}

void JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  m_out += json;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  m_out += '{';
  m_needComma = false;
}

void JsonWriter::EndObject() {
  m_out += '}';
  // Set here because an empty object leaves the flag false from BeginObject, and a following
  // sibling would lose its comma.
  m_needComma = true;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  m_out += '[';
  m_needComma = false;
}

void JsonWriter::EndArray() {
  m_out += ']';
  m_needComma = true;
}

// The name goes through String, which escapes it and puts the comma after an earlier member: a
// second key "b" after "a":1 gives ,"b":.
void JsonWriter::Key(std::string_view name) {
  String(name);
  m_out += ':';
  m_needComma = false;
}

void JsonWriter::Null() {
  BeforeValue();
  m_out += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  char buffer[24];
  m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void JsonWriter::UInt(uint64_t value) {
  BeforeValue();
  char buffer[24];
  m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <class T> void JsonWriter::Real(T value) {
  // Returns before BeforeValue because String calls it too; running it twice would write two
  // commas.
  if (std::isnan(value)) return String("NaN");
  if (std::isinf(value)) return String(value > 0 ? "Infinity" : "-Infinity");
  BeforeValue();
  char buffer[32];
  m_out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void JsonWriter::Float(float value) { Real(value); }
void JsonWriter::Double(double value) { Real(value); }

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  m_out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
      case '"':
        m_out += "\\\"";
        break;
      case '\\':
        m_out += "\\\\";
        break;
      case '\b':
        m_out += "\\b";
        break;
      case '\f':
        m_out += "\\f";
        break;
      case '\n':
        m_out += "\\n";
        break;
      case '\r':
        m_out += "\\r";
        break;
      case '\t':
        m_out += "\\t";
        break;
      default:
        if (c < 0x20)
          AppendUnicodeEscape(m_out, c);
        else
          m_out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      m_out += "\xef\xbf\xbd"; // U+FFFD for a byte that starts no valid sequence
      // Skips just one byte, so a valid sequence starting right after the bad byte is still kept.
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    // Line separators that some readers of JSON take for line breaks.
    if (sequence == "\xc2\x85")
      AppendUnicodeEscape(m_out, 0x85);
    else if (sequence == "\xe2\x80\xa8")
      AppendUnicodeEscape(m_out, 0x2028);
    else if (sequence == "\xe2\x80\xa9")
      AppendUnicodeEscape(m_out, 0x2029);
    else
      m_out += sequence;
    i += length;
  }
  m_out += '"';
}

} // namespace Engine

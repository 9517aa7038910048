// What a sheet's text must be before it is parsed: not binary, not an HTML
// page, valid UTF-8; and Windows-1252 text turned into UTF-8 for files saved
// by spreadsheet programs in that encoding.
#include "Modules/GoogleSheetToCSV.h"

#include "Engine/Text/Utf8.h"

#include <cctype>

namespace _VexaModules {
namespace {

// Binary content: the C0 controls a text file does not hold (tab, line
// feed, vertical tab, form feed and carriage return are text).
bool IsBinaryByte(unsigned char c) { return c < 0x09 || (c >= 0x0e && c < 0x20); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsHtmlPage(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return StartsWithNoCase(text, "<!doctype html") || StartsWithNoCase(text, "<html") ||
         StartsWithNoCase(text, "<head") || StartsWithNoCase(text, "<body");
}

std::string HexByte(unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("0x") + kHex[c >> 4] + kHex[c & 0xf];
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five it leaves unassigned.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

void GoogleSheetToCSV::CheckCsvText(std::string_view text) {
  if (IsHtmlPage(text))
    throw CsvError("the text is an HTML page, not CSV (a sheet that is not shared answers with its sign-in page)");
  std::size_t line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsBinaryByte(c))
      throw CsvError("the text is binary, not CSV (byte " + HexByte(c) + " in line " + std::to_string(line) + ")");
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
    const std::size_t length = Engine::Utf8SequenceLength(text, i);
    if (length == 0)
      throw CsvError("line " + std::to_string(line) + " is not valid UTF-8 text (byte " + HexByte(c) + ")");
    i += length;
  }
}

std::string GoogleSheetToCSV::FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    const char16_t mapped = c >= 0x80 && c < 0xa0 ? kCp1252High[c - 0x80] : 0;
    AppendUtf8(out, mapped ? mapped : c);
  }
  return out;
}

} // namespace _VexaModules

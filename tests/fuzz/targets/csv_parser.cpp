// The sheet CSV parser: any text parses or throws CsvError; no row is longer
// than the first line; and a text without quotes, backslashes or "<" marks
// splits exactly at its line breaks and commas. The text check refuses only
// with CsvError, passes printable ASCII that is no HTML page, and never finds
// Windows-1252 text turned into UTF-8 invalid. Header keys hold no ASCII
// white space or capital, and white space or a byte-order mark around a
// header cell does not change its key.
#include "FuzzSupport.h"
#include "Modules/GoogleSheetToCSV.h"
#include "Modules/GoogleSheetUtility.h"

#include <algorithm>

namespace {
using _VexaModules::CsvTable;

// The plain split the parser must agree with on text it has nothing to decode in.
CsvTable PlainSplit(std::string_view text, bool skipFirstLine) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  lines.push_back(std::move(line));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  CsvTable table;
  std::size_t columns = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> cells(1);
    for (char c : lines[i]) {
      if (c == ',') cells.emplace_back();
      else cells.back() += c;
    }
    if (i == 0) columns = cells.size();
    if (i == 0 && skipFirstLine) continue;
    if (cells.size() > columns) cells.resize(columns);
    table.push_back(std::move(cells));
  }
  return table;
}

// Runs the text check; true when it passed.
bool Accepted(std::string_view text) {
  try {
    _VexaModules::GoogleSheetToCSV::CheckCsvText(text);
    return true;
  } catch (const _VexaModules::CsvError&) {
    return false;
  }
}

void CheckEncoding(std::string_view text) {
  const bool plainAscii = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 0x20 && c < 0x7f) || c == '\n' || c == '\r' || c == '\t';
  });
  if (plainAscii && text.find('<') == std::string_view::npos && !Accepted(text))
    VexaFuzz::Fail("printable ASCII text was refused");
  const std::string converted = _VexaModules::GoogleSheetToCSV::FromWindows1252(text);
  try {
    _VexaModules::GoogleSheetToCSV::CheckCsvText(converted);
  } catch (const _VexaModules::CsvError& e) {
    if (std::string_view(e.what()).find("UTF-8") != std::string_view::npos)
      VexaFuzz::Fail("Windows-1252 text turned into invalid UTF-8");
  }
  if (plainAscii && converted != text) VexaFuzz::Fail("Windows-1252 changed ASCII text");
}

void CheckHeaderKeys(const std::vector<std::string>& header) {
  for (const std::string& cell : header) {
    const std::string key = GoogleSheetUtility::HeaderKey(cell);
    if (std::any_of(key.begin(), key.end(), [](char c) { return c == ' ' || c == '\t' || (c >= 'A' && c <= 'Z'); }))
      VexaFuzz::Fail("a header key holds white space or a capital");
    if (GoogleSheetUtility::HeaderKey(" \xEF\xBB\xBF" + cell + "\xC2\xA0\t") != key)
      VexaFuzz::Fail("white space around a header cell changed its key");
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool skipFirstLine = data[0] & 1;
  const std::string_view text = VexaFuzz::AsText(data + 1, size - 1);
  CheckEncoding(text);
  CsvTable table;
  try {
    table = _VexaModules::GoogleSheetToCSV::ParseCSV(text, skipFirstLine);
  } catch (const _VexaModules::CsvError&) {
    if (text.find('"') == std::string_view::npos) VexaFuzz::Fail("a text without quotes was refused");
    return 0;
  }
  if (!table.empty()) CheckHeaderKeys(table.front());
  if (!skipFirstLine)
    for (const auto& row : table)
      if (row.size() > table.front().size()) VexaFuzz::Fail("a row longer than the first");
  if (text.find_first_of("\"\\<") == std::string_view::npos && table != PlainSplit(text, skipFirstLine))
    VexaFuzz::Fail("a plain text did not split at its line breaks and commas");
  return 0;
}

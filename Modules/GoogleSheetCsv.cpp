// The CSV parser of the sheet download. Quoted content is protected first:
// doubled quotes become apostrophes, then each quote is dropped and, inside
// quotes, a line feed becomes "<br>", a comma "<c>" and a carriage return a
// lone double quote (none is left in the text by then, so the mark cannot
// meet real content). After that the text splits into lines at "\r\n",
// "\n\r", "\n" or "\r" and each line into cells at every comma, which is
// what the usual look-ahead expression does on such text, so no regular
// expression engine is needed.
#include "Modules/GoogleSheetToCSV.h"

#include "Engine/Core/Log.h"

namespace _VexaModules {
namespace {

constexpr char kCarriageReturnMark = '"';

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start).append(to);
    start = at + from.size();
  }
  out.append(text, start);
  text = std::move(out);
}

std::string CleanReturnInCsvTexts(std::string_view input) {
  std::string text(input);
  ReplaceAll(text, "\"\"", "'");
  if (text.find('"') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  bool inQuotes = false;
  int line = 1, quoteLine = 0;
  bool warnedInnerQuote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
    if (c == '"') {
      inQuotes = !inQuotes;
      if (inQuotes) quoteLine = line;
      const bool cellStart = i == 0 || text[i - 1] == ',' || text[i - 1] == '\n' || text[i - 1] == '\r';
      if (inQuotes && !cellStart && !warnedInnerQuote) {
        warnedInnerQuote = true;
        Engine::Log::Warning("Sheet CSV: line " + std::to_string(line) +
                             ": a double quote inside a cell that does not start with one opens a quoted part "
                             "that runs to the next double quote (quote the cell and double the quote: "
                             "\"5\"\" screen\")");
      }
    } else if (!inQuotes) {
      out += c;
    } else if (c == '\n') {
      out += "<br>";
    } else if (c == ',') {
      out += "<c>";
    } else if (c == '\r') {
      out += kCarriageReturnMark;
    } else {
      out += c;
    }
  }
  if (inQuotes) throw CsvError("unterminated quote in line " + std::to_string(quoteLine));
  return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    const bool pair = i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c;
    if (pair) ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The cell's text: backslashes dropped, the protected line feeds, commas and
// carriage returns back. (Its end quotes went with the cleaning.)
std::string DecodeSpecialCharsFromCSV(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (char c : cell)
    if (c != '\\') text += c;
  ReplaceAll(text, "<br>", "\n");
  ReplaceAll(text, "<c>", ",");
  for (char& c : text)
    if (c == kCarriageReturnMark) c = '\r';
  return text;
}

} // namespace

CsvTable GoogleSheetToCSV::ParseCSV(std::string_view text, bool skipFirstLine) {
  const std::string cleaned = CleanReturnInCsvTexts(text);
  const auto lines = SplitLines(cleaned);
  CsvTable table;
  if (lines.empty()) return table;
  const std::size_t columns = SplitCells(lines.front()).size();
  if (skipFirstLine && columns == 1 && lines.size() > 1 && SplitCells(lines[1]).size() > 1)
    Engine::Log::Warning("Sheet CSV: the skipped first line has one cell, and the column count comes from it, so "
                         "every row keeps only its first cell (give the title line a comma per column)");
  table.reserve(lines.size());
  for (std::size_t i = skipFirstLine ? 1 : 0; i < lines.size(); ++i) {
    const auto cells = SplitCells(lines[i]);
    auto& row = table.emplace_back();
    const std::size_t count = std::min(columns, cells.size());
    row.reserve(count);
    for (std::size_t c = 0; c < count; ++c) row.push_back(DecodeSpecialCharsFromCSV(cells[c]));
  }
  return table;
}

} // namespace _VexaModules

// The sheet-download component of the developer modules: builds a sheet's
// CSV export address from its address, downloads it through the engine's
// HTTP layer (settings sheets.base_url and http.timeout_s) and parses the CSV
// into rows of cell texts. Parsing works anywhere; filling configuration
// assets from the rows is GoogleSheetUtility's job.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Routine.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class HttpRequest;
struct HttpOptions;
} // namespace Engine

namespace _VexaModules {

// A parsed sheet: rows of cell texts, in sheet order.
using CsvTable = std::vector<std::vector<std::string>>;

// CSV text that cannot be split into rows ("unterminated quote in line 3").
class CsvError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class GoogleSheetToCSV : public Engine::ComponentOf<GoogleSheetToCSV> {
public:
  static constexpr std::string_view StartDocIdSearch = "spreadsheets/d/";
  static constexpr std::string_view EndDocIdSearch = "/";
  static constexpr std::string_view SpreadSheetId = "gid";
  // The largest CSV reply accepted.
  static constexpr std::size_t MAX_CSV_BYTES = 16u * 1024 * 1024;

  using OnComplete = std::function<void(CsvTable table)>;
  using OnError = std::function<void(const std::string& error)>;

  // Downloads the sheet of a sheet address. The address and the ids in it
  // are checked first: a bad one throws std::invalid_argument and nothing is
  // requested. Each download calls at most one of the callbacks (either may
  // be empty); an exception from `onComplete` is logged.
  void DownLoadCsv(const std::string& url, bool skipFirstLine, OnComplete onComplete, OnError onError);
  // The same with the document id and the sheet id ("" for the first sheet).
  void DownLoadCsv(const std::string& docId, const std::string& sheetId, bool skipFirstLine,
                   OnComplete onComplete, OnError onError);

  // base + "/spreadsheets/d/" + id + "/export?format=csv" [+ "&gid=" + gid],
  // base being the sheets.base_url setting. Throws std::invalid_argument for
  // an address without a document id, or ids not made of letters, digits,
  // "-" and "_".
  static std::string ParseGoogleSheetUrl(std::string_view url);
  static std::string ParseGoogleSheetUrl(std::string_view docId, std::string_view sheetId);

  // The text between the end of the first `start` and the last `end`;
  // std::invalid_argument when either is missing or `end` does not come
  // after the end of `start`.
  static std::string GetBetweenString(std::string_view original, std::string_view start, std::string_view end);
  // The parameters of a query ("?gid=5&a=1&a=2&b"; the leading "?"s are
  // optional): split at "&" and ";", each part split at "="; repeated keys
  // joined by ",", in order of first occurrence. Nothing is percent-decoded.
  static Engine::OrderedMap<std::string, std::string> DecodeQueryParameters(std::string_view query);

  // Rows of cells from CSV text. The first line's cell count is the column
  // count: longer rows are cut to it. Quoted cells keep their commas and line
  // breaks; a doubled quote becomes an apostrophe; "<br>" reads as a line
  // feed and "<c>" as a comma; backslashes are dropped. Empty lines at the
  // end are skipped. Throws CsvError for a quote that is never closed.
  // Warns (one line each) where the text keeps a quiet loss: a double quote
  // inside a cell that does not start with one (it opens a quoted part that
  // runs on to the next quote), and, with `skipFirstLine`, a first line of
  // one cell (the column count comes from it, so every row keeps one cell).
  static CsvTable ParseCSV(std::string_view text, bool skipFirstLine);

  // Throws CsvError unless `text` can be a sheet's CSV: no binary control
  // bytes, not an HTML page (what a sheet that is not shared returns) and
  // valid UTF-8 (the error names the line).
  static void CheckCsvText(std::string_view text);
  // Windows-1252 text as UTF-8 (the five unassigned bytes read as the C1
  // controls of the same number).
  static std::string FromWindows1252(std::string_view text);

  // The end of a CSV download, shared with the editor's download: the error
  // (also a reply CheckCsvText refuses), or the parsed rows, to one of the
  // callbacks.
  static void CompleteDownload(const Engine::HttpRequest& request, bool skipFirstLine,
                               const OnComplete& onComplete, const OnError& onError);
  // The request options of a CSV download (time limit, reply cap).
  static Engine::HttpOptions DownloadOptions();

  // Developer button: logs the ids of the sheets.example_url sheet, then
  // downloads it and logs every cell, or the error.
  void TestDownloadFromUrl();

private:
  static std::string GetDocId(std::string_view url);
  static std::string GetSheetId(std::string_view url);

  Engine::Routine DownloadRoutine(std::string address, bool skipFirstLine, OnComplete onComplete,
                                  OnError onError);
};

} // namespace _VexaModules

// The words and options of vexa-sheet-import after the shared start-up flags:
//   SOURCE ASSET.json [--list FIELD] [--skip-first-line] [--dry-run]
//   ASSET.json --export-csv FILE [--list FIELD]
//   [ASSET.json] --lists
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace SheetImportTool {

// Arguments that cannot be run: the message and the usage, exit code 2.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct SheetImportArguments {
  bool help = false;
  std::string source;    // a sheet address or a local .csv file (import)
  std::string assetPath; // the configuration asset file
  std::string listField; // "" for the asset's first list of records
  std::optional<std::string> exportCsv;
  bool lists = false;           // name the lists of records instead
  std::string encoding = "utf-8"; // of a .csv file: utf-8 or cp1252
  bool skipFirstLine = false;
  bool dryRun = false;

  static SheetImportArguments Parse(const std::vector<std::string>& args);
  // Whether SOURCE is a local file (it ends in ".csv") rather than a sheet address.
  bool SourceIsFile() const;
};

extern const char* const Usage;

} // namespace SheetImportTool

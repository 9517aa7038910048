// Parsing the tool's arguments.
#include "tools/sheet-import/SheetImportArguments.h"

#include "Engine/Platform/ProgramArgs.h"

namespace SheetImportTool {

const char* const Usage =
    "usage: vexa-sheet-import SOURCE ASSET.json [--list FIELD] [--skip-first-line] [--dry-run]\n"
    "                         [--encoding utf-8|cp1252]\n"
    "       vexa-sheet-import ASSET.json --export-csv FILE [--list FIELD]\n"
    "       vexa-sheet-import [ASSET.json] --lists\n"
    "SOURCE is a sheet address (.../spreadsheets/d/ID/edit#gid=N) or a local .csv file. The first\n"
    "row names the fields; the rows fill the asset's first list of records (or FIELD), and the\n"
    "asset is written back with its other members untouched. --dry-run writes nothing and lists\n"
    "the changed records. --export-csv writes the list as CSV that imports back unchanged.\n"
    "--lists names the lists of records of every known asset (or of ASSET.json) and their\n"
    "columns. A .csv file must be UTF-8 unless --encoding cp1252 reads it as Windows-1252.\n"
    "Sheets are downloaded from the sheets.base_url setting (environment: VEXA_SHEETS__BASE_URL);\n"
    "--settings FILE names another settings file. --data-dir is accepted; nothing is stored.\n"
    "Exit codes: 0 done (the change count is printed), 1 the import failed, 2 bad arguments.\n";

SheetImportArguments SheetImportArguments::Parse(const std::vector<std::string>& args) {
  SheetImportArguments parsed;
  std::vector<std::string> words;
  try {
    for (Engine::ArgReader reader(args); !reader.Done();) {
      if (reader.Switch("--help") || reader.Switch("-h")) parsed.help = true;
      else if (auto v = reader.Value("--list")) parsed.listField = *v;
      else if (reader.Switch("--lists")) parsed.lists = true;
      else if (auto v = reader.Value("--export-csv")) parsed.exportCsv = *v;
      else if (auto v = reader.Value("--encoding")) parsed.encoding = *v;
      else if (reader.Switch("--skip-first-line")) parsed.skipFirstLine = true;
      else if (reader.Switch("--dry-run")) parsed.dryRun = true;
      else if (auto word = reader.Word()) words.push_back(*word);
    }
  } catch (const Engine::StartupError& e) {
    throw UsageError(e.what());
  }
  if (parsed.help) return parsed;
  if (parsed.encoding != "utf-8" && parsed.encoding != "cp1252")
    throw UsageError("--encoding takes utf-8 or cp1252, not " + parsed.encoding);
  if (parsed.lists) {
    if (words.size() > 1 || parsed.exportCsv) throw UsageError("--lists takes at most one asset file");
    if (!words.empty()) parsed.assetPath = words[0];
    return parsed;
  }
  if (parsed.exportCsv) {
    if (words.size() != 1) throw UsageError("--export-csv takes one asset file");
    if (parsed.skipFirstLine || parsed.dryRun) throw UsageError("--export-csv writes no asset");
    parsed.assetPath = words[0];
    return parsed;
  }
  if (words.size() != 2) throw UsageError("expected SOURCE and ASSET.json");
  parsed.source = words[0];
  parsed.assetPath = words[1];
  if (parsed.encoding != "utf-8" && !parsed.SourceIsFile())
    throw UsageError("--encoding applies to a .csv file (a sheet is always downloaded as UTF-8)");
  return parsed;
}

bool SheetImportArguments::SourceIsFile() const {
  return source.size() >= 4 && source.compare(source.size() - 4, 4, ".csv") == 0;
}

} // namespace SheetImportTool

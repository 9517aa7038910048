// The import and export commands over the sheet import of the developer
// modules: the rows come from the editor download or a local file, the list
// is rebuilt, compared record by record and written into the asset file.
#include "tools/sheet-import/SheetImportCommands.h"

#include "Engine/Http/Http.h"
#include "Engine/Json/JsonTextEdit.h"
#include "Engine/Json/JsonWriter.h"
#include "tools/sheet-import/AssetFile.h"
#include "tools/sheet-import/CsvExport.h"

#include "Engine/Platform/FileReplace.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace SheetImportTool {
namespace {
using _VexaModules::CsvTable;
using _VexaModules::GoogleSheetToCSV;

// Reads the whole file as bytes, converts it only when the encoding is exactly "cp1252", then
// checks the text before parsing it. CsvError from either step becomes an ImportFailure that
// starts with the path.
CsvTable RowsFromFile(const std::string& path, bool skipFirstLine, const std::string& encoding) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some platforms, so it is refused by name first.
  // With the error_code overload a missing path does not throw here; it falls through to the
  // "cannot read" failure.
  if (std::filesystem::is_directory(path, ec)) throw ImportFailure(path + " is a folder, not a CSV file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImportFailure("cannot read " + path);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = encoding == "cp1252" ? GoogleSheetToCSV::FromWindows1252(read.str()) : read.str();
  try {
    GoogleSheetToCSV::CheckCsvText(text);
  } catch (const _VexaModules::CsvError& e) {
    // The hint hangs on the wording of the CsvError message: if that text stops containing
    // "UTF-8", the advice about the encoding silently disappears.
    const bool encodingError = std::string_view(e.what()).find("UTF-8") != std::string_view::npos;
    throw ImportFailure(path + ": " + e.what() +
                        (encodingError ? " (save it as CSV UTF-8, or read it with --encoding cp1252)" : ""));
  }
  try {
    return GoogleSheetToCSV::ParseCSV(text, skipFirstLine);
  } catch (const _VexaModules::CsvError& e) {
    throw ImportFailure(path + ": " + e.what());
  }
}

// The editor download, pumped until one of its handlers ran (the request's
// own time limit ends it).
CsvTable RowsFromSheet(const std::string& url, bool skipFirstLine) {
  // Both handlers write to these locals by reference, so the function must not return before one
  // of them has run.
  std::optional<CsvTable> rows;
  std::optional<std::string> error;
  GoogleSheetUtility::DownLoadCsvEditor(
      url, skipFirstLine, [&](CsvTable table) { rows = std::move(table); },
      [&](const std::string& text) { error = text; });
  while (!rows && !error) {
    Engine::Http::Pump();
    // Checked again after the pump so that a finished download returns at once instead of sleeping
    // another 5 ms.
    if (!rows && !error) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (error) {
    std::replace(error->begin(), error->end(), '\n', ' '); // "... in line 2\nwhile parsing ..." as one line
    throw ImportFailure(*error);
  }
  return std::move(*rows);
}

const Engine::FieldInfo& ListField(const SheetAsset& asset, const std::string& name) {
  if (const Engine::FieldInfo* field = GoogleSheetUtility::FindListField(asset, name)) return *field;
  throw ImportFailure(name.empty() ? asset.Name() + " has no list of records"
                                   : asset.Name() + " has no list of records named " + name);
}

// "record 3: reward, title", "record 5: added", "record 6: removed".
void PrintChanges(const Engine::RecordList& before, const Engine::RecordList& after, std::ostream& out) {
  // Records are matched by position, not by a key. With 3 records before and 5 after, 0 to 2 are
  // compared and 3 and 4 are printed as added; a record inserted at the front shows up as changes
  // in the ones behind it.
  const std::size_t common = std::min(before.Count(), after.Count());
  for (std::size_t i = 0; i < common; ++i) {
    if (before.JsonAt(i) == after.JsonAt(i)) continue;
    std::string fields;
    for (const auto& field : before.ElementFields())
      if (field.getText(before.At(i)) != field.getText(after.At(i)))
        fields += (fields.empty() ? "" : ", ") + field.name;
    out << "record " << i << ": " << fields << '\n';
  }
  for (std::size_t i = common; i < after.Count(); ++i) out << "record " << i << ": added\n";
  for (std::size_t i = common; i < before.Count(); ++i) out << "record " << i << ": removed\n";
}

} // namespace

int RunImport(const SheetImportArguments& args, std::ostream& out) {
  AssetFile file = AssetFile::Load(args.assetPath);
  // Resolved before the rows are fetched, so a wrong list name fails without waiting for a
  // download.
  const Engine::FieldInfo& field = ListField(*file.asset, args.listField);
  CsvTable rows = args.SourceIsFile() ? RowsFromFile(args.source, args.skipFirstLine, args.encoding)
                                      : RowsFromSheet(args.source, args.skipFirstLine);
  GoogleSheetUtility::Import import;
  try {
    import = GoogleSheetUtility::BuildList(*file.asset, field, std::move(rows));
  } catch (const SheetImportError& e) {
    throw ImportFailure(e.what());
  }
  // Rendered before StoreList is handed the import, so the text does not depend on what that call
  // leaves in newList. A dry run goes through this step too.
  const std::string json = ListJson(*import.newList, file, field.name);
  out << "change count: " << import.changeCount << '\n';
  if (args.dryRun) {
    // The asset still holds its old list here, which is what makes the comparison possible.
    PrintChanges(*field.recordList(file.asset->Record()), *import.newList, out);
    return 0;
  }
  if (import.changeCount == 0) return 0;
  GoogleSheetUtility::StoreList(*file.asset, import);
  // The new list is spliced into the text as loaded, rather than writing the whole asset out
  // again.
  if (file.asset->IsDirty()) AssetFile::Save(file.path, Engine::JsonText::ReplaceMember(file.text, field.name, json));
  out << "wrote " << file.path << '\n';
  return 0;
}

// Requires args.exportCsv to be set, as it is dereferenced unchecked.
int RunExport(const SheetImportArguments& args, std::ostream& out) {
  AssetFile file = AssetFile::Load(args.assetPath);
  const Engine::FieldInfo& field = ListField(*file.asset, args.listField);
  std::error_code ec;
  // The first test compares the resolved paths, the second asks the file system whether both names
  // reach one file, as with hard links. A CSV that does not exist yet only sets ec.
  if (Engine::FileBehindLinks(*args.exportCsv) == Engine::FileBehindLinks(file.path) ||
      std::filesystem::equivalent(*args.exportCsv, file.path, ec))
    throw ImportFailure("--export-csv " + *args.exportCsv + " is the asset file itself; name a .csv file");
  // Built completely before saving, so a failed conversion leaves an existing CSV untouched.
  const std::string csv = ListToCsv(*field.recordList(file.asset->Record()));
  AssetFile::Save(*args.exportCsv, csv);
  out << "wrote " << *args.exportCsv << '\n';
  return 0;
}

int RunLists(const SheetImportArguments& args, std::ostream& out) {
  if (args.assetPath.empty()) {
    out << ListsText();
    return 0;
  }
  // The file name without its last extension selects the asset type: "data/Rewards.json" asks for
  // "Rewards". An empty answer means the name is unknown.
  const std::string text = ListsText(std::filesystem::path(args.assetPath).stem().string());
  if (text.empty())
    throw ImportFailure("cannot tell the asset type of " + args.assetPath + ": the file must be one of " +
                        KnownAssetNames());
  out << text;
  return 0;
}

} // namespace SheetImportTool

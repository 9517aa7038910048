// The import and export commands over the sheet import of the developer
// modules: the rows come from the editor download or a local file, the list
// is rebuilt, compared record by record and written into the asset file.
#include "tools/sheet-import/SheetImportCommands.h"

#include "Engine/Http/Http.h"
#include "Engine/Json/JsonWriter.h"
#include "tools/sheet-import/AssetFile.h"
#include "tools/sheet-import/CsvExport.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace SheetImportTool {
namespace {
using _VexaModules::CsvTable;
using _VexaModules::GoogleSheetToCSV;

// The ending is compared with its case, so data.CSV counts as a sheet address. The length test
// keeps size() - 4 from wrapping round on a short source.
bool IsLocalCsv(const std::string& source) {
  return source.size() >= 4 && source.compare(source.size() - 4, 4, ".csv") == 0;
}

CsvTable RowsFromFile(const std::string& path, bool skipFirstLine) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImportFailure("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  try {
    return GoogleSheetToCSV::ParseCSV(text.str(), skipFirstLine);
  } catch (const _VexaModules::CsvError& e) {
    // Turned into an ImportFailure so that the message names the file.
    throw ImportFailure(path + ": " + e.what());
  }
}

// The editor download, pumped until one of its handlers ran (the request's
// own time limit ends it).
CsvTable RowsFromSheet(const std::string& url, bool skipFirstLine) {
  // The handlers write into these locals by reference, so the function has to stay in the loop
  // until one of them has run.
  std::optional<CsvTable> rows;
  std::optional<std::string> error;
  GoogleSheetUtility::DownLoadCsvEditor(
      url, skipFirstLine, [&](CsvTable table) { rows = std::move(table); },
      [&](const std::string& text) { error = text; });
  while (!rows && !error) {
    Engine::Http::Pump();
    // Tested again after the pump, so a finished download returns without a further 5 ms wait.
    if (!rows && !error) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (error) throw ImportFailure(*error);
  // The loop ended without an error, so `rows` holds a table here.
  return std::move(*rows);
}

// An empty name asks for the asset's first list of records; the failure text differs to match.
const Engine::FieldInfo& ListField(const SheetAsset& asset, const std::string& name) {
  if (const Engine::FieldInfo* field = GoogleSheetUtility::FindListField(asset, name)) return *field;
  throw ImportFailure(name.empty() ? asset.Name() + " has no list of records"
                                   : asset.Name() + " has no list of records named " + name);
}

// "record 3: reward, title", "record 5: added", "record 6: removed".
void PrintChanges(const Engine::RecordList& before, const Engine::RecordList& after, std::ostream& out) {
  // Records are paired by position, not by content, so a row inserted at the top shows the later
  // records as changed too. With 3 records before and 5 after, 0 to 2 are compared and 3 and 4 are
  // reported as added.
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

// The compact form that ReplaceMember lays out again; an empty list gives "[]".
std::string ListJson(const Engine::RecordList& list) {
  std::string json = "[";
  for (std::size_t i = 0; i < list.Count(); ++i) json += (i ? "," : "") + list.JsonAt(i);
  return json + "]";
}
} // namespace

int RunImport(const SheetImportArguments& args, std::ostream& out) {
  // The asset and its list are settled before the rows are fetched, so a wrong file or field name
  // fails without a download.
  AssetFile file = AssetFile::Load(args.assetPath);
  const Engine::FieldInfo& field = ListField(*file.asset, args.listField);
  CsvTable rows = IsLocalCsv(args.source) ? RowsFromFile(args.source, args.skipFirstLine)
                                          : RowsFromSheet(args.source, args.skipFirstLine);
  GoogleSheetUtility::Import import;
  try {
    import = GoogleSheetUtility::BuildList(*file.asset, field, std::move(rows));
  } catch (const SheetImportError& e) {
    throw ImportFailure(e.what());
  }
  out << "change count: " << import.changeCount << '\n';
  if (args.dryRun) {
    // StoreList has not run yet, so the asset's record still holds the old list to compare with.
    PrintChanges(*field.recordList(file.asset->Record()), *import.newList, out);
    return 0;
  }
  // Without changes the file is not rewritten, and its layout and time stamp stay as they were.
  if (import.changeCount == 0) return 0;
  // Built before StoreList receives the import, so the text does not depend on what that call does
  // with the new list.
  const std::string json = ListJson(*import.newList);
  GoogleSheetUtility::StoreList(*file.asset, import);
  // The new list goes into the text as it was loaded, not into a fresh dump of the asset, which is
  // what leaves the other members as they stand. ReplaceMember finishes before Save starts, so its
  // failure leaves the file alone.
  if (file.asset->IsDirty()) AssetFile::Save(file.path, ReplaceMember(file.text, field.name, json));
  out << "wrote " << file.path << '\n';
  return 0;
}

int RunExport(const SheetImportArguments& args, std::ostream& out) {
  AssetFile file = AssetFile::Load(args.assetPath);
  const Engine::FieldInfo& field = ListField(*file.asset, args.listField);
  // The whole CSV is built before the target is opened and cut to zero length, so a text that
  // ListToCsv refuses leaves an existing file as it was.
  const std::string csv = ListToCsv(*field.recordList(file.asset->Record()));
  std::ofstream csvFile(*args.exportCsv, std::ios::binary | std::ios::trunc);
  csvFile << csv;
  // Flushed so that a failed write shows in the stream's state before success is reported.
  csvFile.flush();
  if (!csvFile) throw ImportFailure("cannot write " + *args.exportCsv);
  out << "wrote " << *args.exportCsv << '\n';
  return 0;
}

} // namespace SheetImportTool

// Fills a configuration asset's list of records from a sheet: the header row
// is matched with the element type's field names (lower-cased, parenthesised
// parts and spaces removed) and every further row becomes one record. The
// download and the filling run in the editor only (Application::IsEditor).
#pragma once
#include "Engine/Json/Fields.h"
#include "Modules/GoogleSheetToCSV.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A configuration asset the import fills: a described record, the name its
// log lines use, and whether the import changed it since it was loaded.
class SheetAsset {
public:
  template <Engine::DescribedRecord A>
  SheetAsset(std::shared_ptr<A> record, std::string name)
      : m_name(std::move(name)), m_record(std::move(record)), m_fields(&Engine::FieldInfos<A>()) {}

  const std::string& Name() const { return m_name; }
  void* Record() const { return m_record.get(); }
  const std::vector<Engine::FieldInfo>& Fields() const { return *m_fields; }
  bool IsDirty() const { return m_dirty; }

private:
  friend class GoogleSheetUtility;
  std::string m_name;
  std::shared_ptr<void> m_record;
  const std::vector<Engine::FieldInfo>* m_fields;
  bool m_dirty = false;
};

// Rows that cannot fill the list: no header row, a header that names none of
// the fields, a row shorter than the header, a cell that does not read as its
// field's number type or enumeration. The asset keeps its list.
class SheetImportError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class GoogleSheetUtility {
public:
  GoogleSheetUtility() = delete;

  // A list built from rows, not yet stored in the asset.
  struct Import {
    const Engine::FieldInfo* listField = nullptr;
    std::unique_ptr<Engine::RecordList> newList;
    int changeCount = 0;
  };

  // Downloads the sheet at `docUrl` and fills the asset's first list of
  // records with it; an asset without one is left alone. Failures are one
  // error line; the asset then keeps its list.
  static void ParseGoogleDocToConfigAsset(const std::string& docUrl, std::shared_ptr<SheetAsset> asset);
  // The editor's CSV download; outside the editor it only calls `onError`.
  // A bad address throws std::invalid_argument before any request.
  static void DownLoadCsvEditor(const std::string& url, bool skipFirstLine,
                                _VexaModules::GoogleSheetToCSV::OnComplete onComplete,
                                _VexaModules::GoogleSheetToCSV::OnError onError);
  // Records that differ: the difference of the counts plus each index both
  // lists have whose records differ as JSON. A null list counts as empty.
  static int CalculateChange(const Engine::RecordList* originalList, const Engine::RecordList* newList);
  // Marks the asset as changed, so the editor writes it; nothing outside the editor.
  static void SetDirty(SheetAsset& asset);

  // The key a header cell is matched by: its parenthesised parts, white
  // space (also Unicode's, and a byte-order mark) removed, lower-cased
  // ("\xEF\xBB\xBFMax Speed (m/s)\u00A0" -> "maxspeed").
  static std::string HeaderKey(std::string_view header);

  // Whether a sheet column can fill a field of this type: texts, numbers,
  // bools and enumerations. Other columns keep the records' values.
  static bool CanFill(Engine::FieldType type);

  // The asset's first list field of records, or the one named `name`
  // (nullptr when there is none).
  static const Engine::FieldInfo* FindListField(const SheetAsset& asset, std::string_view name = {});
  // The completion of the import: `rows` (header first) become a new list
  // for `listField`, and the change count is logged as "{name} Change Count:
  // {count}". Throws SheetImportError, also for rows that cannot be the list
  // (no header, or a header naming none of the fields a sheet can fill).
  static Import BuildList(const SheetAsset& asset, const Engine::FieldInfo& listField, _VexaModules::CsvTable rows);
  // Puts the new list in place and marks the asset dirty.
  static void StoreList(SheetAsset& asset, Import& import);
};

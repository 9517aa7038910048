// The sheet import into configuration assets: the editor download, the
// header-to-field matching, the conversions per field type and the change
// count.
#include "Modules/GoogleSheetUtility.h"

#include "Engine/Core/Log.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/Application.h"
#include "Engine/Text/QuotedInput.h"
#include "Framework/StringHelper.h"

#include <algorithm>
#include <cctype>

namespace {
using _VexaModules::CsvTable;
using _VexaModules::GoogleSheetToCSV;
using Engine::FieldInfo;
using Engine::FieldType;

// The length of the white space or byte-order mark starting at `i` (0 when
// there is none): ASCII white space, U+0085, U+00A0, U+1680, U+2000 to
// U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
std::size_t SpaceLength(std::string_view text, std::size_t i) {
  // Past the end this gives 0, which no test below accepts, so a sequence cut off at the end of
  // the text is kept as ordinary bytes. The cast to unsigned char makes the comparisons with
  // values above 0x7f work where char is signed.
  const auto at = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
  const unsigned char c = at(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0d)) return 1;
  if (c == 0xc2 && (at(1) == 0x85 || at(1) == 0xa0)) return 2;
  if (c == 0xe1 && at(1) == 0x9a && at(2) == 0x80) return 3;
  if (c == 0xe2 && at(1) == 0x80 && ((at(2) >= 0x80 && at(2) <= 0x8a) || at(2) == 0xa8 || at(2) == 0xa9 || at(2) == 0xaf)) return 3;
  if (c == 0xe2 && at(1) == 0x81 && at(2) == 0x9f) return 3;
  if (c == 0xe3 && at(1) == 0x80 && at(2) == 0x80) return 3;
  if (c == 0xef && at(1) == 0xbb && at(2) == 0xbf) return 3;
  return 0;
}

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF, which bytes of UTF-8 text can be.
std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

} // namespace

// A cell made of nothing but white space and parenthesised parts gives an empty key, which
// BuildList takes as an unnamed column when it looks for the header row. "Drop Rate (%)" becomes
// "droprate".
std::string GoogleSheetUtility::HeaderKey(std::string_view header) {
  const std::string text = StringHelper::RemoveBetweenParenthesis(header);
  std::string key;
  for (std::size_t i = 0; i < text.size();) {
    // A space is skipped by its whole UTF-8 length, anything else is copied one byte at a time.
    // Continuation bytes (0x80 to 0xbf) are never taken for the start of a space, so other
    // multi-byte characters stay intact.
    if (const std::size_t space = SpaceLength(text, i)) {
      i += space;
      continue;
    }
    key += text[i++];
  }
  return LowerCase(std::move(key));
}

namespace {

// One mapped column and what the import already said about it.
struct Column {
  // Position in the sheet's row, kept because unmatched header cells are left out of the column
  // list and its own positions would no longer fit the cells.
  std::size_t index;
  std::string header;
  // Points into the field vector given to MapHeader, which must outlive the column.
  const FieldInfo* field;
  // Limits the warning about false-looking text to one per column and import; Fill takes the
  // column by non-const reference to set it.
  bool warnedFalseText = false;
};

// `row` counts from 1 and includes the header, as BuildList passes it, so the first record is
// reported as row 2.
std::string Where(const Column& column, std::size_t row) {
  return "row " + std::to_string(row) + ", column \"" + column.header + "\"";
}

// Stores `cell` in the record's field by the field's type.
void Fill(void* record, Column& column, const std::string& cell, std::size_t row) {
  const FieldInfo& field = *column.field;
  // Throws, so a refused cell ends the import; the quoted cell is cut to 80 bytes to keep the
  // error line short.
  const auto refuse = [&](const char* expected) {
    throw SheetImportError(Where(column, row) + ": \"" + cell.substr(0, 80) + "\" is not " + expected);
  };
  switch (field.type) {
  case FieldType::String: field.setFromText(record, cell); break;
  case FieldType::Float:
  case FieldType::Double:
    // Only a cell without any characters becomes 0; a cell holding just a space goes to the
    // conversion as it is.
    if (!field.setFromText(record, cell.empty() ? "0" : cell)) refuse("a number");
    break;
  case FieldType::Int32:
  case FieldType::Int64:
    if (!field.setFromText(record, cell.empty() ? "0" : cell)) refuse("a whole number in range");
    break;
  case FieldType::Bool: {
    // The trimmed, lower-cased copy serves the warning alone. The stored value depends on the raw
    // cell: "No" warns and stores true, a single space stores true without a warning.
    const std::string word = LowerCase(std::string(Engine::NumberText::TrimAsciiSpace(cell)));
    if ((word == "false" || word == "0" || word == "no") && !column.warnedFalseText) {
      column.warnedFalseText = true;
      Engine::Log::Warning("Sheet import: " + Where(column, row) + " reads \"" + cell +
                           "\", which imports as true (only an empty cell is false)");
    }
    field.setFromText(record, cell.empty() ? "false" : "true");
    break;
  }
  case FieldType::Enum:
    // A blank cell is no error here: the field keeps the value the record got from Append.
    if (!Engine::NumberText::TrimAsciiSpace(cell).empty() && !field.setFromText(record, cell))
      refuse("a member of the field's enumeration");
    break;
  default: break;
  }
}

// The columns of the header that name a field of the element type.
std::vector<Column> MapHeader(const std::vector<std::string>& header, const std::vector<FieldInfo>& fields) {
  std::vector<Column> columns;
  for (std::size_t i = 0; i < header.size(); ++i) {
    // A header cell that matches no field is passed over silently. If two cells have the same key,
    // both columns map to the same field and are filled in sheet order, so the later one
    // overwrites the earlier.
    const std::string key = GoogleSheetUtility::HeaderKey(header[i]);
    for (const FieldInfo& field : fields) {
      if (LowerCase(field.name) != key) continue;
      // Added even when the sheet cannot fill the type, because BuildList uses such a column to
      // carry the old record's value over.
      columns.push_back({i, header[i], &field});
      if (!GoogleSheetUtility::CanFill(field.type))
        Engine::Log::Warning("Sheet import: column \"" + header[i] + "\" names the field " + field.name +
                             " of type " + std::string(field.typeName) +
                             ", which a sheet cannot fill; the records keep their values");
      break;
    }
  }
  return columns;
}

// The header cells as one short text: "a", "b", "c".
std::string HeaderText(const std::vector<std::string>& header) {
  std::string text;
  for (const std::string& cell : header) {
    // Checked before a cell is added, so the text may pass 120 characters by one quoted cell
    // before it ends in "...".
    if (text.size() > 120) return text + ", ...";
    text += (text.empty() ? "" : ", ") + Engine::QuotedInput(cell);
  }
  return text;
}

// The fields a sheet can fill: "title, count".
std::string FieldNames(const std::vector<FieldInfo>& fields) {
  std::string names;
  for (const FieldInfo& field : fields)
    if (GoogleSheetUtility::CanFill(field.type)) names += (names.empty() ? "" : ", ") + field.name;
  return names;
}

} // namespace

// Has to agree with the cases in Fill: a type accepted here without a case there would reach
// Fill's default and leave the field unfilled without an error.
bool GoogleSheetUtility::CanFill(FieldType type) {
  switch (type) {
  case FieldType::String:
  case FieldType::Float:
  case FieldType::Double:
  case FieldType::Int32:
  case FieldType::Int64:
  case FieldType::Bool:
  case FieldType::Enum: return true;
  default: return false;
  }
}

void GoogleSheetUtility::DownLoadCsvEditor(const std::string& url, bool skipFirstLine,
                                           GoogleSheetToCSV::OnComplete onComplete,
                                           GoogleSheetToCSV::OnError onError) {
  if (!Engine::Application::IsEditor()) {
    if (onError) onError("DownLoadCsvEditor must be used in the editor");
    return;
  }
  // The address is parsed while the arguments are built, so an exception from it goes to the
  // caller and neither callback runs.
  Engine::Http::Get(GoogleSheetToCSV::ParseGoogleSheetUrl(url), GoogleSheetToCSV::DownloadOptions(),
                    [skipFirstLine, onComplete = std::move(onComplete),
                     onError = std::move(onError)](const Engine::HttpRequest& request) {
                      GoogleSheetToCSV::CompleteDownload(request, skipFirstLine, onComplete, onError);
                    });
}

void GoogleSheetUtility::ParseGoogleDocToConfigAsset(const std::string& docUrl, std::shared_ptr<SheetAsset> asset) {
  if (!asset) return;
  const FieldInfo* listField = FindListField(*asset);
  if (!listField) return;
  // The first line is not skipped because BuildList needs the header. The captured shared_ptr
  // keeps the asset alive until the download completes.
  DownLoadCsvEditor(
      docUrl, false,
      [asset, listField](CsvTable rows) {
        try {
          // BuildList works on a separate list, so a SheetImportError leaves before StoreList and
          // the asset is untouched.
          Import import = BuildList(*asset, *listField, std::move(rows));
          StoreList(*asset, import);
        } catch (const SheetImportError& e) {
          Engine::Log::Error(asset->Name() + ": sheet import failed: " + e.what());
        }
      },
      [asset](const std::string& error) { Engine::Log::Error(asset->Name() + ": " + error); });
}

// Compares by position, not by identity: going from A, B to X, A, B gives 1 for the length plus 2
// for the shifted indexes, 3 in all.
int GoogleSheetUtility::CalculateChange(const Engine::RecordList* originalList, const Engine::RecordList* newList) {
  if (!originalList || !newList) {
    const Engine::RecordList* other = originalList ? originalList : newList;
    return other ? static_cast<int>(other->Count()) : 0;
  }
  const std::size_t a = originalList->Count(), b = newList->Count();
  // The smaller count is taken from the larger because the unsigned difference would wrap around.
  int changes = static_cast<int>(a > b ? a - b : b - a);
  for (std::size_t i = 0; i < std::min(a, b); ++i)
    if (originalList->JsonAt(i) != newList->JsonAt(i)) ++changes;
  return changes;
}

void GoogleSheetUtility::SetDirty(SheetAsset& asset) {
  if (Engine::Application::IsEditor()) asset.m_dirty = true;
}

const FieldInfo* GoogleSheetUtility::FindListField(const SheetAsset& asset, std::string_view name) {
  for (const FieldInfo& field : asset.Fields())
    if (field.recordList && (name.empty() || field.name == name)) return &field;
  return nullptr;
}

GoogleSheetUtility::Import GoogleSheetUtility::BuildList(const SheetAsset& asset, const FieldInfo& listField,
                                                         CsvTable rows) {
  if (!listField.recordList) throw SheetImportError("the field " + listField.name + " is not a list of records");
  const auto oldList = listField.recordList(asset.Record());
  Import import{&listField, oldList->MakeEmpty(), 0};
  // all_of is true for an empty range, so a first row without cells also counts as no header.
  const bool noHeader = rows.empty() || std::all_of(rows.front().begin(), rows.front().end(), [](const std::string& cell) {
                          return HeaderKey(cell).empty();
                        });
  if (noHeader) throw SheetImportError("the sheet is empty: there is no header row naming the fields of " + listField.name);
  // Moves the header out, leaving rows.front() unusable; the loop below therefore starts at 1.
  const std::vector<std::string> header = std::move(rows.front());
  std::vector<Column> columns = MapHeader(header, oldList->ElementFields());
  // Columns the sheet cannot fill do not count, so a header naming only those is refused as well.
  if (std::none_of(columns.begin(), columns.end(), [](const Column& c) { return CanFill(c.field->type); }))
    throw SheetImportError("no header cell names a field of " + listField.name + " (the header reads " +
                           HeaderText(header) + "; the fields are " + FieldNames(oldList->ElementFields()) + ")");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // Guarantees that column.index is within the row. Longer rows pass, and their extra cells are
    // not read.
    if (row.size() < header.size())
      throw SheetImportError("row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
                             " cells, the header has " + std::to_string(header.size()));
    void* record = import.newList->Append();
    for (Column& column : columns) {
      if (CanFill(column.field->type))
        Fill(record, column, row[column.index], r + 1);
      else if (r - 1 < oldList->Count())
        column.field->setFromText(record, column.field->getText(oldList->At(r - 1)));
    }
  }
  import.changeCount = CalculateChange(oldList.get(), import.newList.get());
  Engine::Log::Info(asset.Name() + " Change Count: " + std::to_string(import.changeCount));
  return import;
}

// Needs an import that BuildList has filled. TakeFrom hands the new records over, so
// import.newList should not be read afterwards.
void GoogleSheetUtility::StoreList(SheetAsset& asset, Import& import) {
  import.listField->recordList(asset.Record())->TakeFrom(*import.newList);
  SetDirty(asset);
}

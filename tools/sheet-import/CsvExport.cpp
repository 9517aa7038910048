// Writing a list of records as import-ready CSV.
#include "tools/sheet-import/CsvExport.h"

#include "Engine/Json/JsonDocument.h"
#include "Engine/Text/Concat.h"
#include "tools/sheet-import/AssetFile.h"

namespace SheetImportTool {
namespace {
using Engine::FieldType;

// A number at full precision (the field text keeps only 7 or 15 digits).
std::string NumberText(const Engine::RecordList& list, std::size_t index, const Engine::FieldInfo& field) {
  // Reads the number back from the record's JSON, since 9 significant digits identify a float and
  // 17 a double: 0.1f becomes 0.100000001. A field that the JSON does not hold falls back to its
  // field text.
  const Engine::JsonDocument record(list.JsonAt(index));
  for (std::size_t m = 0; m < record.Root().MemberCount(); ++m)
    if (record.Root().MemberName(m) == field.name) {
      const Engine::JsonNode value = record.Root().MemberValue(m);
      return field.type == FieldType::Float ? Engine::NumberText::FormatGeneral(value.AsFloat(), 9)
                                            : Engine::NumberText::FormatGeneral(value.AsDouble(), 17);
    }
  return field.getText(list.At(index));
}

std::string Cell(const Engine::RecordList& list, std::size_t index, const Engine::FieldInfo& field) {
  // False is written as an empty cell, not as a word.
  if (field.type == FieldType::Bool) return field.getText(list.At(index)) == "True" ? "TRUE" : "";
  if (field.type == FieldType::Float || field.type == FieldType::Double) return NumberText(list, index, field);
  const std::string text = field.getText(list.At(index));
  // Refused before any quoting is considered, so the quoting below has no inner quotes to double:
  // a,b simply becomes "a,b".
  if (text.find_first_of("\"\\") != std::string::npos || text.find("<br>") != std::string::npos ||
      text.find("<c>") != std::string::npos)
    throw ImportFailure("record " + std::to_string(index) + ", field " + field.name +
                        ": a text with a double quote, a backslash, <br> or <c> does not survive a sheet import");
  if (text.find_first_of(",\n\r") != std::string::npos) return "\"" + text + "\"";
  return text;
}
} // namespace

std::string ListToCsv(const Engine::RecordList& list) {
  std::vector<const Engine::FieldInfo*> fields;
  for (const auto& field : list.ElementFields())
    if (GoogleSheetUtility::CanFill(field.type)) fields.push_back(&field);
  std::string csv;
  // Concat: GCC 12 -Wrestrict false positive with +
  for (std::size_t f = 0; f < fields.size(); ++f)
    csv.append(f ? "," : "").append(fields[f]->name);
  csv += "\n";
  for (std::size_t i = 0; i < list.Count(); ++i) {
    for (std::size_t f = 0; f < fields.size(); ++f)
      csv.append(f ? "," : "").append(Cell(list, i, *fields[f]));
    csv += "\n";
  }
  return csv;
}

} // namespace SheetImportTool

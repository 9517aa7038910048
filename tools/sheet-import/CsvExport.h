// A list of records as CSV in the import's own format: a header of the
// fields a sheet can fill, one row per record; importing it back changes
// nothing. Texts the import cannot read back (double quotes, backslashes,
// "<br>" or "<c>") are refused.
#pragma once
#include "Engine/Json/Fields.h"

#include <string>

namespace SheetImportTool {

// Throws ImportFailure naming the record and the field of a text it refuses.
std::string ListToCsv(const Engine::RecordList& list);

} // namespace SheetImportTool

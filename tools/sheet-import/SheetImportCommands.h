// What vexa-sheet-import does once its arguments are parsed: the import
// (from a sheet or a CSV file, with or without writing), the CSV export and
// the listing of the lists the tool can fill.
#pragma once
#include "tools/sheet-import/SheetImportArguments.h"

#include <ostream>

namespace SheetImportTool {

// Returns the exit code; prints the result to `out`. Throws ImportFailure
// for a failed import and std::invalid_argument for a bad sheet address.
int RunImport(const SheetImportArguments& args, std::ostream& out);
int RunExport(const SheetImportArguments& args, std::ostream& out);
int RunLists(const SheetImportArguments& args, std::ostream& out);

} // namespace SheetImportTool

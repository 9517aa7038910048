// Runs one vexa-prefs command against the installed preferences: lists them
// as stored, or reads and writes through the chosen store, saving after a
// write. Results go to `out`, failures to `err`.
#pragma once
#include "tools/prefs/PrefsArguments.h"

#include <ostream>

namespace PrefsTool {

// 0 on success; 1 when the value is absent or unreadable, the JSON text is
// not JSON, or the save failed; 2 for a value that does not parse as its type.
int RunCommand(const PrefsArguments& args, std::ostream& out, std::ostream& err);

} // namespace PrefsTool

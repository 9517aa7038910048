// The default-ratio editing aid applied to one A/B test of a services
// configuration file: the test's variants and weights are rewritten in place,
// every other member of the file keeps its value and order.
#pragma once
#include <ostream>
#include <string>

namespace AbTestTool {

// Edits the test `keyName` of the file at `path` and prints its variants and
// weights to `out`. Returns 0 when edited, 1 when the test is missing or the
// edit is refused (the file is unchanged), 2 when the file cannot be read or
// written; reasons go to `err`.
int SetDefaultRatio(const std::string& path, const std::string& keyName, std::ostream& out, std::ostream& err);

} // namespace AbTestTool

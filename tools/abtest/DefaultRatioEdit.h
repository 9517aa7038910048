// The default-ratio editing aid applied to one A/B test of a services
// configuration file: the test's variants and weights are rewritten in
// place, every other byte of the file kept; a file the aid does not change
// is not written.
#pragma once
#include <ostream>
#include <stdexcept>
#include <string>

namespace AbTestTool {

// The edit cannot be made (the file cannot be read or written, a test in it
// cannot be read, none has the name, the aid refuses); the file is as it was.
class EditFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Edits the test `keyName` of the file at `path` and prints its variants and
// weights to `out`. Returns whether the file changed; throws EditFailure.
bool SetDefaultRatio(const std::string& path, const std::string& keyName, std::ostream& out);

} // namespace AbTestTool

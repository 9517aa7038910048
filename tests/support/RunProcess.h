// Runs an executable with an argument list (no shell) and collects its exit
// code and output, for tests of the command-line tools.
#pragma once
#include <string>
#include <vector>

namespace VexaTest {

struct ProcessResult {
  int exitCode = -1; // -1 when it could not be started or did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& executable, const std::vector<std::string>& args);

// The executables of the build tree.
ProcessResult RunGame(const std::vector<std::string>& args);  // vexa-game
ProcessResult RunPrefs(const std::vector<std::string>& args); // vexa-prefs

} // namespace VexaTest

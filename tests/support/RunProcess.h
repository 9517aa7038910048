// Runs an executable with an argument list (no shell) and collects its exit
// code and output, for tests of the command-line tools.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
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

// A forked child that runs `body` with the write end of a pipe (`body` must
// end the child, e.g. with _exit); the parent keeps the read end. pid is -1
// when the fork or the pipe failed.
struct PipedChild {
  pid_t pid = -1;
  int readFd = -1;
};
PipedChild ForkWithPipe(const std::function<void(int writeFd)>& body);

} // namespace VexaTest

// Starting a child with posix_spawn; its output goes to files that are read
// back once it has exited, so no pipe can fill up and block it. Forking a
// child that reports through a pipe.
#include "support/RunProcess.h"

#include "support/TestPaths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

// Runs a child process to its end and returns its exit code with what it printed. RunProcess makes
// a fresh folder, redirects the child's stdout and stderr to two files there, waits, then reads
// both back; RunGame and RunPrefs just supply the path of a built executable. The child gets this
// process's environment through environ, so variables a test has set reach it.
extern char** environ;

namespace VexaTest {
namespace {
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
} // namespace

ProcessResult RunProcess(const std::string& executable, const std::vector<std::string>& args) {
  const std::string dir = MakeTempDir("process");
  const std::string outPath = dir + "/out", errPath = dir + "/err";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawn finds the end of the argument list by this null pointer.
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  ProcessResult result;
  // Without a child there is nothing to wait for: exitCode stays -1 and both texts stay empty.
  if (spawned != 0) return result;
  int status = 0;
  // A child ended by a signal fails WIFEXITED, so exitCode stays -1, yet its output is still read
  // below.
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

ProcessResult RunGame(const std::vector<std::string>& args) { return RunProcess(BuildDir() + "/vexa-game", args); }

ProcessResult RunPrefs(const std::vector<std::string>& args) { return RunProcess(BuildDir() + "/vexa-prefs", args); }

PipedChild ForkWithPipe(const std::function<void(int writeFd)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    body(fds[1]);
    _exit(6); // the body should have ended the child
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

} // namespace VexaTest

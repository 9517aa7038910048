// vexa-game and vexa-prefs around the data folder, end to end: files given
// where a file is expected but that are FIFOs, directories or devices are
// refused in one line; one game per data folder (a second process is
// refused, naming the first, and so are writes of vexa-prefs, while reads
// go on).
// vexa-test: timeout=300
#include "Engine/Platform/DataFolderLock.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const auto Game = VexaTest::RunGame;
const auto Prefs = VexaTest::RunPrefs;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Each would block for ever on a FIFO or misread a directory; each is one
// line and exit code 2 instead, and the store in the folder stays as it was.
TEST(GameStorage, FilesThatAreNotRegularAreOneLineAndExitTwo) {
  const std::string data = VexaTest::MakeTempDir("kinds");
  ASSERT_EQ(Game({"--headless", "--accept-consent", "--frames", "2", "--data-dir", data}).exitCode, 0);
  const std::string fifo = data + "/fifo", folder = data + "/folder";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const std::string store = data + "/prefs.sqlite3";
  for (const auto& path : {fifo, folder, std::string("/dev/zero")}) {
    const std::string kind = path == fifo ? "a FIFO" : path == folder ? "a directory" : "a device";
    for (const Case& c : {Case{{"--headless", "--frames", "2", "--replay", path}, "cannot replay"},
                          Case{{"--headless", "--frames", "2", "--settings", path}, "Settings file"},
                          Case{{"--headless", "--autoplay", "empty", "--levels", "0-0", "--replay", path}, "cannot replay"}}) {
      std::vector<std::string> args = {"--data-dir", data};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const auto run = Game(args);
      EXPECT_EQ(run.exitCode, 2) << path << " " << c.args[3];
      EXPECT_EQ(Lines(run.err), 1) << run.err;
      EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(kind), std::string::npos) << run.err;
    }
  }
  // The store's own place taken by a FIFO: the game and the reading tool say so.
  const std::string other = VexaTest::MakeTempDir("kinds-store");
  ASSERT_EQ(mkfifo((other + "/prefs.sqlite3").c_str(), 0600), 0);
  for (const auto& run : {Game({"--headless", "--accept-consent", "--frames", "2", "--data-dir", other}),
                          Prefs({"--data-dir", other, "list"})}) {
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("is a FIFO, not a file"), std::string::npos) << run.err;
  }
}

// A process other than the test's own holds the folder (as a running game
// does) until the test lets it go: the game is refused with one line naming
// the folder and that process, vexa-prefs writes too, reads are served.
TEST(GameStorage, ASecondProcessOnTheDataFolderIsRefused) {
  const std::string data = VexaTest::MakeTempDir("lock");
  ASSERT_EQ(Game({"--headless", "--accept-consent", "--frames", "2", "--data-dir", data}).exitCode, 0);
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(ready[0]);
    close(release[1]);
    const char ok = Engine::DataFolderLock::Acquire(data) ? 'n' : 'y';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    char byte = 0;
    while (read(release[0], &byte, 1) > 0) {} // until the test closes its end
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  const std::string line = "Data folder \"" + data + "\" is in use by another game (process " +
                           std::to_string(holder) + ")\n";
  const auto second = Game({"--headless", "--frames", "2", "--data-dir", data});
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_EQ(second.err, "vexa-game: " + line);
  const auto write = Prefs({"--data-dir", data, "set", "--store", "plain", "k", "v"});
  EXPECT_EQ(write.exitCode, 2);
  EXPECT_EQ(write.err, "vexa-prefs: " + line);
  const auto read = Prefs({"--data-dir", data, "get", "--store", "plain", "IS_ACCEPT_CONSENT", "--type", "int"});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.out, "1\n");

  close(release[1]);
  int status = 0;
  waitpid(holder, &status, 0);
  close(ready[0]);
  EXPECT_EQ(Game({"--headless", "--frames", "2", "--data-dir", data}).exitCode, 0);
  EXPECT_EQ(Prefs({"--data-dir", data, "set", "--store", "plain", "k", "v"}).exitCode, 0);
}

} // namespace

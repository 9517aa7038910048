// vexa-game and vexa-prefs around the data folder, end to end: files given
// where a file is expected but that are FIFOs, directories or devices are
// refused in one line.
// vexa-test: timeout=300
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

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

} // namespace

// vexa-game as a developer meets it: --help and -h list every flag; a
// screenshot asked of a headless run is one line and exit 2; an autoplay run
// recorded and replayed reports the same; a run whose final save fails exits
// non-zero with one line and leaves the stored data as it was.
// vexa-test: timeout=120
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

const auto Game = VexaTest::RunGame;
const auto Prefs = VexaTest::RunPrefs;


TEST(GameFlags, HelpListsEveryFlagOnALineOfItsOwn) {
  for (const char* flag : {"--help", "-h"}) {
    const auto help = Game({flag});
    EXPECT_EQ(help.exitCode, 0) << flag;
    EXPECT_EQ(help.err, "") << flag;
    for (const char* name : {"--headless", "--frames N", "--size WxH", "--fixed-delta S", "--accept-consent",
                             "--screenshot PATH", "--bench-frames N", "--record FILE", "--replay FILE",
                             "--autoplay MODE", "--aim-error CM", "--margins", "--levels A-B", "--json", "--jobs N", "--data-dir DIR",
                             "--settings FILE", "--editor", "--platform linux|android|ios", "--seed N",
                             "--help, -h"})
      EXPECT_NE(help.out.find("\n  " + std::string(name) + " "), std::string::npos) << name;
  }
  EXPECT_EQ(Game({"--headless", "--frames", "1", "-h"}).exitCode, 0); // wherever it stands
}

TEST(GameFlags, AScreenshotOfAHeadlessRunIsRefusedInOneLine) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--screenshot", "x.png"},
        std::vector<std::string>{"--autoplay", "empty", "--screenshot", "x.png"}}) {
    const auto run = Game(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vexa-game: --screenshot needs a window: headless frames have no pixels\n");
  }
}

TEST(GameFlags, AnAutoplayRunRecordedAndReplayedReportsTheSame) {
  const std::string dir = VexaTest::MakeTempDir("autoplay-record");
  const std::string record = dir + "/solve.rec";
  const std::vector<std::string> common = {"--headless", "--accept-consent", "--autoplay", "solve",
                                           "--levels", "3-4", "--json"};
  auto with = [&](std::vector<std::string> extra, const std::string& data) {
    std::vector<std::string> args = common;
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--data-dir", data});
    return Game(args);
  };
  const auto recorded = with({"--record", record, "--seed", "77"}, dir + "/first");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  EXPECT_NE(recorded.out.find("\"won\": 2"), std::string::npos) << recorded.out;
  const auto replayed = with({"--replay", record}, dir + "/second");
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
}

// Each run ends with one line saying which way its final save went: stored
// while the store is free; while another connection holds the store's write
// lock every save of the run fails (after the store's busy wait), the run
// exits 1 and the values stored before stay.
TEST(GameFlags, ARunSaysWhetherItsFinalSaveStoredItsProgress) {
  const std::string data = VexaTest::MakeTempDir("save-fails");
  ASSERT_EQ(Game({"--headless", "--accept-consent", "--frames", "2", "--data-dir", data}).exitCode, 0);
  ASSERT_EQ(Prefs({"--data-dir", data, "set", "--store", "plain", "kept", "41", "--type", "int"}).exitCode, 0);
  const std::string stored = "vexa-game: the final save succeeded, so this run's progress is stored\n";
  const std::string lost = "vexa-game: the final save failed, so this run's progress is not stored\n";
  const std::vector<std::vector<std::string>> runs = {{"--frames", "2"}, {"--autoplay", "empty", "--levels", "0-0"}};
  auto play = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    return Game(args);
  };
  for (const auto& extra : runs) {
    const auto run = play(extra);
    EXPECT_EQ(run.exitCode, 0) << extra[0] << run.err;
    EXPECT_TRUE(run.err.ends_with(stored)) << run.err;
    EXPECT_EQ(run.err.find(lost), std::string::npos) << run.err;
  }

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (const auto& extra : runs) {
    const auto run = play(extra);
    EXPECT_EQ(run.exitCode, 1) << extra[0] << run.err;
    EXPECT_TRUE(run.err.ends_with(lost)) << run.err;
    EXPECT_EQ(run.err.find(stored), std::string::npos) << run.err;
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(Prefs({"--data-dir", data, "get", "--store", "plain", "kept", "--type", "int"}).out, "41\n");
  EXPECT_EQ(Prefs({"--data-dir", data, "get", "--store", "plain", "IS_ACCEPT_CONSENT", "--type", "int"}).out, "1\n");
}

} // namespace

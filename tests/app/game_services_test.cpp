// vexa-game end to end, headless, on a fresh data folder: the consent gate
// (exit 3 without --accept-consent, the game starting with it), the level
// reached by the autoplay stored at quit, a stored online check mode
// making the retention record start at the moment the loopback time server
// serves, a short run waiting for a slow time server before it saves, and the
// daily missions raised by an autoplay run.
// vexa-test: timeout=300
#include "Engine/Time/DateTime.h"
#include "support/LoopbackServer.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

const auto Game = VexaTest::RunGame;
const auto Prefs = VexaTest::RunPrefs;

// The checkout's settings with the time server at `url`.
std::string SettingsWithTimeServer(const std::string& dir, const std::string& url) {
  std::ifstream in(VexaTest::SourceDir() + "/assets/settings.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string settings = text.str();
  const std::string key = "\"url\": \"https://services.vexa-game.net/helper/get_time_utc\"";
  const auto at = settings.find(key);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) settings.replace(at, key.size(), "\"url\": \"" + url + "\"");
  const std::string path = dir + "/settings.json";
  std::ofstream(path) << settings;
  return path;
}

TEST(GameServices, ConsentPendingHeadlessExitsWithCodeThree) {
  const std::string data = VexaTest::MakeTempDir("pending");
  const auto pending = Game({"--headless", "--data-dir", data, "--frames", "10"});
  EXPECT_EQ(pending.exitCode, 3);
  EXPECT_NE(pending.err.find("--accept-consent"), std::string::npos) << pending.err;

  const auto accepted = Game({"--headless", "--accept-consent", "--data-dir", data, "--frames", "10"});
  ASSERT_EQ(accepted.exitCode, 0) << accepted.err;
  const auto player = Prefs({"--data-dir", data, "get-object", "--store", "device", "PlayerData"});
  EXPECT_EQ(player.exitCode, 0);
  EXPECT_NE(player.out.find("\"level\":0"), std::string::npos) << player.out;

  const auto later = Game({"--headless", "--data-dir", data, "--frames", "10"}); // consent is kept
  EXPECT_EQ(later.exitCode, 0) << later.err;
}

TEST(GameServices, SolvedLevelsAreStoredAndRetentionStartsAtTheServedMoment) {
  VexaTest::LoopbackServer server;
  server.Get("/helper/get_time_utc", VexaTest::LoopbackReply{200, "1600000000"});
  ASSERT_TRUE(server.Start());
  const std::string data = VexaTest::MakeTempDir("retention");
  const std::string settings = SettingsWithTimeServer(data, server.Url("/helper/get_time_utc"));
  const auto stored = Prefs({"--data-dir", data, "--settings", settings, "set-object", "--store", "device",
                             "ServiceData", R"({"timeCheckType":1})"});
  ASSERT_EQ(stored.exitCode, 0) << stored.err;

  const auto run = Game({"--headless", "--accept-consent", "--autoplay", "solve", "--levels", "0-1", "--data-dir",
                         data, "--settings", settings});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto player = Prefs({"--data-dir", data, "--settings", settings, "get-object", "--store", "device",
                             "PlayerData"});
  EXPECT_NE(player.out.find("\"level\":2"), std::string::npos) << player.out;
  const auto local = Engine::DateTime::FromCivil({2020, 9, 13, 14, 26, 40}); // the zone of the test run
  auto plain = [&](const char* key, const char* type) {
    return Prefs({"--data-dir", data, "--settings", settings, "get", "--store", "plain", key, "--type", type}).out;
  };
  EXPECT_EQ(plain("Retention.FirstTime", "string"), std::to_string(local->Ticks()) + "\n");
  EXPECT_EQ(plain("Retention.CountDate", "int"), "1\n");
  EXPECT_EQ(plain("Retention.CountDay", "int"), "1\n");
}

// The time server answers 0.3 s after the request; a headless run of three
// frames (0.05 s of game time) still gets the served time into its final save.
TEST(GameServices, AHeadlessRunWaitsForTheSlowTimeServerBeforeItsFinalSave) {
  VexaTest::LoopbackServer server;
  server.Get("/helper/get_time_utc", VexaTest::Delayed(std::chrono::milliseconds(300), {200, "1600000000"}));
  ASSERT_TRUE(server.Start());
  const std::string data = VexaTest::MakeTempDir("slow-time");
  const std::string settings = SettingsWithTimeServer(data, server.Url("/helper/get_time_utc"));
  ASSERT_EQ(Prefs({"--data-dir", data, "--settings", settings, "set-object", "--store", "device", "ServiceData",
                   R"({"timeCheckType":1})"})
                .exitCode,
            0);
  const auto run = Game({"--headless", "--accept-consent", "--frames", "3", "--data-dir", data, "--settings", settings});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto local = Engine::DateTime::FromCivil({2020, 9, 13, 14, 26, 40});
  const auto first = Prefs({"--data-dir", data, "--settings", settings, "get", "--store", "plain",
                            "Retention.FirstTime", "--type", "string"});
  EXPECT_EQ(first.out, std::to_string(local->Ticks()) + "\n") << first.err;
}

// A stored mission's progress value, or -1.
int MissionValue(const std::string& json, const std::string& name) {
  std::smatch m;
  const std::regex value("\"" + name + "\":\\{\"KeyName\":\"" + name + "\",\"Value\":(\\d+),");
  return std::regex_search(json, m, value) ? std::stoi(m[1]) : -1;
}

// The stored missions after an autoplay run of levels 0-4 with `jobs` (none:
// the default) on a fresh data folder, and the run's JSON report.
struct MissionsRun {
  std::string report, stored;
};
MissionsRun RunMissions(const std::vector<std::string>& jobs) {
  const std::string data = VexaTest::MakeTempDir("missions");
  // Each layout played once (no aim-error sweep), so every win is a level won.
  std::vector<std::string> args = {"--headless", "--accept-consent", "--autoplay", "solve", "--aim-error", "0",
                                   "--levels",   "0-4",             "--json",     "--data-dir", data};
  args.insert(args.end(), jobs.begin(), jobs.end());
  const auto run = Game(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto missions = Prefs({"--data-dir", data, "get-object", "--store", "device", "DailyMission"});
  EXPECT_EQ(missions.exitCode, 0) << missions.err;
  return {run.out, missions.out};
}

TEST(GameServices, AnAutoplayRunRaisesTheDailyMissions) {
  const MissionsRun one = RunMissions({"--jobs", "1"});
  int oneLineWins = 0, decidingLines = 0;
  const std::regex lines("\"lines\": (\\d+)");
  for (auto it = std::sregex_iterator(one.report.begin(), one.report.end(), lines); it != std::sregex_iterator();
       ++it) {
    const int n = std::stoi((*it)[1]);
    decidingLines += n;
    oneLineWins += n == 1;
  }
  EXPECT_EQ(MissionValue(one.stored, "WinLevels"), 5) << one.stored;
  EXPECT_EQ(MissionValue(one.stored, "WinWithOneLine"), oneLineWins) << one.stored;
  EXPECT_GE(MissionValue(one.stored, "PlantLines"), decidingLines) << one.stored; // lost attempts plant too
  EXPECT_GT(oneLineWins, 0);

  // Levels played by worker processes count as much as the main process's own.
  for (const auto& jobs : {std::vector<std::string>{}, std::vector<std::string>{"--jobs", "3"}}) {
    const MissionsRun parallel = RunMissions(jobs);
    EXPECT_EQ(parallel.report, one.report);
    EXPECT_EQ(parallel.stored, one.stored) << (jobs.empty() ? "default jobs" : "--jobs 3");
  }
}

} // namespace

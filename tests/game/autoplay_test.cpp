// vexa-test: timeout=600
// The autoplay end to end: the solver wins every level under the aim error
// (10 cm on levels 0-20, 5 cm on the rest) with the lines the README's level
// table gives, each level allowing the lines the table says and the budget
// binding on at least ten; no fixed layout (#, two parallel, cross) wins
// more than nine levels; every daily mission can be finished on the first
// six levels under the aim error; the margin sweep; empty, offside and
// posts (presses without drags) lose every level; the level number rises by
// one per win; a level's verdict is the same after other levels as on its
// own; --jobs 4 prints what --jobs 1 prints; the executable's report and
// flags. The sweeps run on four processes. In the sanitizer suite
// (VEXA_SANITIZED=1) fewer levels are played.
#include "Engine/Runtime/Runner.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/Autoplay/AutoplayReport.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "Services/ServicesConfig.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

using namespace Vexa;

namespace {

constexpr std::int64_t kSeed = 20240607;
constexpr std::int64_t kFrames = 3000000;

bool Sanitized() {
  const char* v = std::getenv("VEXA_SANITIZED");
  return v && *v && std::string(v) != "0";
}

std::string ConfigPath() { return VexaTest::SourceDir() + "/assets/GameConfig.json"; }

AutoplayRunResult Play(AutoplayOptions options) {
  Pool::Set<PlayerSecret>(std::make_shared<PlayerSecret>());
  return RunAutoplay(options, ConfigPath(), kFrames, kSeed);
}

struct TableRow {
  int need = 0, allowed = 0, marginCm = 0;
};

// The README's level table: "| 7 | Tall Crate | 2 / 5 | 15 cm | ... |" rows, by level.
std::map<int, TableRow> ReadmeLevels() {
  std::ifstream in(VexaTest::SourceDir() + "/README.md");
  std::map<int, TableRow> out;
  const std::regex row(R"(^\| (\d+) \| [^|]+ \| (\d) / (\d) \| (\d+) cm \|)");
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, row)) out[std::stoi(m[1])] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
  return out;
}

std::string Capture(const std::string& args, int* status) {
  const std::string cmd = VexaTest::BuildDir() + "/vexa-game " + args + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (pipe && fgets(buf, sizeof buf, pipe)) out += buf;
  *status = pipe ? pclose(pipe) : -1;
  return out;
}

struct Verdict {
  bool won = false;
  int lines = 0, aimCm = 0;
};

// The executable's autoplay over `levels` ("A-B") with `flags`, on four processes, by level.
std::map<int, Verdict> Autoplay(const std::string& flags, const std::string& levels) {
  int status = 0;
  Capture("--headless --accept-consent --frames 1", &status); // consent answered once
  const std::string out = Capture("--headless --jobs 4 --levels " + levels + " " + flags, &status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << flags;
  std::map<int, Verdict> verdicts;
  const std::regex line(R"(level (\d+): (won|lost)(?: with (\d) lines?)?(?:, aim error (\d+) cm)?)");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    verdicts[std::stoi(m[1])] = {m[2] == "won", m[3].matched ? std::stoi(m[3]) : 0, m[4].matched ? std::stoi(m[4]) : 0};
  }
  return verdicts;
}

// Levels whose verdict once changed with the levels played before them.
TEST(Autoplay, ALevelNeedsTheSameLinesAfterOtherLevelsAsOnItsOwn) {
  for (auto [first, level] : {std::pair{4, 5}, std::pair{24, 25}, std::pair{35, 36}}) {
    if (Sanitized() && level > 5) continue;
    AutoplayOptions after, alone;
    after.firstLevel = first;
    after.lastLevel = alone.firstLevel = alone.lastLevel = level;
    const auto a = Play(after), b = Play(alone);
    ASSERT_TRUE(a.finished && b.finished);
    EXPECT_EQ(FormatLevelLine(a.levels.back()), FormatLevelLine(b.levels.back()));
    EXPECT_EQ(a.levels.back().attempts, b.levels.back().attempts) << "level " << level;
  }
}

TEST(Autoplay, EachLayoutPlayedOnceTheLevelRisesByOnePerWin) {
  AutoplayOptions options;
  options.aimError = 0;
  options.lastLevel = Sanitized() ? 3 : 14;
  const auto run = Play(options);
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(static_cast<int>(run.levels.size()), options.lastLevel + 1);
  for (std::size_t i = 0; i < run.levels.size(); ++i) {
    const LevelResult& r = run.levels[i];
    EXPECT_EQ(r.level, static_cast<int>(i));
    EXPECT_TRUE(r.won) << FormatLevelLine(r);
    EXPECT_GE(r.timeS, 4.5);
  }
  EXPECT_EQ(_BaseController::PlayerData()->level, options.lastLevel + 1);
}

// The solver under the aim error: every level won with the table's lines;
// the table's allowed lines are the configuration's, and they bind.
TEST(Autoplay, TheSolverWinsEveryLevelUnderTheAimErrorWithTheTablesLines) {
  const auto table = ReadmeLevels();
  ASSERT_EQ(table.size(), 45u);
  Engine::Runner runner; // the configuration's templates need a world
  const auto config = LoadGameAssets(ConfigPath()).config;
  std::map<int, Verdict> verdicts = Autoplay("--autoplay solve --aim-error 10", Sanitized() ? "0-2" : "0-20");
  if (!Sanitized()) verdicts.merge(Autoplay("--autoplay solve --aim-error 5", "21-44"));
  int binding = 0;
  for (const auto& [level, row] : table) {
    EXPECT_EQ(config->LevelAt(static_cast<std::size_t>(level)).lineBudget, row.allowed) << "level " << level;
    EXPECT_GE(row.marginCm, level <= 20 ? 10 : 5) << "level " << level;
    binding += row.need == row.allowed && row.allowed < 5;
    auto it = verdicts.find(level);
    if (it == verdicts.end()) continue;
    EXPECT_TRUE(it->second.won) << "level " << level;
    EXPECT_EQ(it->second.lines, row.need) << "level " << level;
    EXPECT_EQ(it->second.aimCm, level <= 20 ? 10 : 5) << "level " << level;
  }
  EXPECT_EQ(verdicts.size(), Sanitized() ? 3u : 45u);
  EXPECT_GE(binding, 10);
}

TEST(Autoplay, NoFixedLayoutWinsMoreThanNineLevels) {
  for (const char* layout : {"hash", "parallel", "cross"}) {
    const auto verdicts = Autoplay(std::string("--autoplay ") + layout, Sanitized() ? "0-3" : "0-44");
    EXPECT_EQ(verdicts.size(), Sanitized() ? 4u : 45u) << layout;
    int won = 0;
    for (const auto& [level, v] : verdicts) won += v.won;
    EXPECT_LE(won, 9) << layout;
  }
}

// What a person plays in a day reaches every mission: the solver's layouts
// for the first six levels, under the aim error, finish each one.
TEST(Autoplay, EveryDailyMissionCanBeFinishedOnTheFirstSixLevels) {
  const auto verdicts = Autoplay("--autoplay solve", "0-5");
  int won = 0, lines = 0, oneLine = 0;
  for (const auto& [level, v] : verdicts) {
    won += v.won;
    lines += v.lines;
    oneLine += v.won && v.lines == 1;
  }
  const auto services = ServicesConfig::Load(VexaTest::SourceDir() + "/assets/ServicesConfig.json");
  ASSERT_FALSE(services->dailyMissionConfigs.empty());
  for (const auto& mission : services->dailyMissionConfigs) {
    const std::string& key = mission->KeyName;
    const int reached = key == "WinLevels" ? won : key == "PlantLines" ? lines : key == "WinWithOneLine" ? oneLine : -1;
    ASSERT_NE(reached, -1) << "no way to reach mission " << key << " is known here";
    EXPECT_GE(reached, mission->ConditionValue) << key;
  }
}

// The margin sweep on the one-line level gives the table's margin.
TEST(Autoplay, TheMarginSweepGivesTheTablesMargin) {
  if (Sanitized()) GTEST_SKIP() << "a long sweep";
  const auto verdicts = Autoplay("--autoplay solve --margins", "2-2");
  ASSERT_EQ(verdicts.count(2), 1u);
  EXPECT_EQ(verdicts.at(2).lines, 1);
  EXPECT_EQ(verdicts.at(2).aimCm, ReadmeLevels().at(2).marginCm);
}

TEST(Autoplay, EmptyOffsideAndPostsLoseEveryLevel) {
  std::vector<int> allowed;
  {
    Engine::Runner runner;
    const auto config = LoadGameAssets(ConfigPath()).config;
    for (std::size_t level = 0; level < 45; ++level) allowed.push_back(config->LevelAt(level).lineBudget);
  }
  for (AutoplayMode mode : {AutoplayMode::Empty, AutoplayMode::Offside, AutoplayMode::Posts}) {
    AutoplayOptions options;
    options.mode = mode;
    if (Sanitized()) options.lastLevel = 5;
    const auto run = Play(options);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(static_cast<int>(run.levels.size()), options.lastLevel + 1);
    for (const LevelResult& r : run.levels) {
      EXPECT_FALSE(r.won) << r.level;
      // Presses past the level's lines plant nothing.
      const int pressed = mode == AutoplayMode::Empty ? 0 : mode == AutoplayMode::Posts ? 4 : 5;
      EXPECT_EQ(r.lines, std::min(pressed, allowed[static_cast<std::size_t>(r.level)]));
      EXPECT_GE(r.timeS, 1.5); // never inside the drop's grace period
    }
    EXPECT_EQ(_BaseController::PlayerData()->level, options.lastLevel); // losses never raise it
  }
}

// The layouts the solver decided on, stored and played again, win at once:
// one sweep of the aim error each.
TEST(Autoplay, StoredSolutionsReplayToWins) {
  AutoplayOptions options;
  options.firstLevel = 30;
  options.lastLevel = Sanitized() ? 30 : 32;
  const auto solved = Play(options);
  ASSERT_EQ(solved.levels.size(), Sanitized() ? 1u : 3u);
  for (const LevelResult& r : solved.levels) options.replay[r.level] = r.choice;
  const auto run = Play(options);
  ASSERT_EQ(run.levels.size(), solved.levels.size());
  for (const LevelResult& r : run.levels) {
    EXPECT_TRUE(r.won) << r.level;
    EXPECT_EQ(r.attempts, 27) << r.level;
    EXPECT_EQ(r.lines, options.replay[r.level].lines);
  }
}

TEST(Autoplay, ReportFormats) {
  LevelResult won{7, true, 3, 4.523, 1, {}, 0.1f, ""};
  LevelResult one{8, true, 1, 4.5, 1, {}, 0, ""};
  LevelResult lost{9, false, 0, 1.42, 1, {}, 0, "floor contact at 1.42 s"};
  EXPECT_EQ(FormatLevelLine(won), "level 7: won with 3 lines, aim error 10 cm");
  EXPECT_EQ(FormatLevelLine(one), "level 8: won with 1 line");
  EXPECT_EQ(FormatLevelLine(lost), "level 9: lost (floor contact at 1.42 s)");
  EXPECT_EQ(FormatSummary({won, lost}), "1 won, 1 lost");
  EXPECT_EQ(FormatJson({won, lost}),
            "{\"levels\": [{\"level\": 7, \"result\": \"won\", \"lines\": 3, \"aim_error_cm\": 10, \"time_s\": 4.52}, {\"level\": 9, "
            "\"result\": \"lost\", \"reason\": \"floor contact at 1.42 s\", \"lines\": 0, \"time_s\": 1.42}], "
            "\"won\": 1, \"lost\": 1}");
}

TEST(Autoplay, ExecutablePrintsTheReportAndRejectsBadFlags) {
  int status = 0;
  Capture("--headless --accept-consent --frames 1", &status); // consent first, so timings match later runs
  EXPECT_EQ(status, 0);
  const std::string out = Capture("--headless --accept-consent --autoplay empty --levels 3-4", &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(out, "level 3: lost (floor contact at 2.03 s)\nlevel 4: lost (floor contact at 1.97 s)\n0 won, 2 lost\n");
  const std::string json = Capture("--headless --accept-consent --autoplay empty --levels 3-3 --json", &status);
  EXPECT_EQ(json, "{\"levels\": [{\"level\": 3, \"result\": \"lost\", \"reason\": \"floor contact at 2.03 s\", "
                  "\"lines\": 0, \"time_s\": 2.03}], \"won\": 0, \"lost\": 1}\n");
  Capture("--headless --scene test --frames 30", &status); // no consent screen in the test scene
  EXPECT_EQ(WEXITSTATUS(status), 0);
  Capture("--headless --accept-consent --autoplay solve --levels 0-44 --frames 100", &status);
  EXPECT_EQ(WEXITSTATUS(status), 1); // the frame limit ends the run, reported as a failure
  for (const char* bad : {"--headless --autoplay fly", "--headless --levels 5-2 --autoplay solve",
                          "--headless --frames 0", "--headless --bogus", "--size 10x10",
                          "--headless --fixed-delta 0", "--headless --record a.rec --replay b.rec",
                          "--headless --autoplay solve --jobs 0", "--headless --jobs 2",
                          "--headless --scene demo", "--headless --scene test --autoplay solve",
                          "--headless --autoplay hash --aim-error 5", "--headless --autoplay solve --margins --aim-error 0",
                          "--headless --autoplay solve --aim-error 101"}) {
    Capture(bad, &status);
    EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
  }
}

// Workers are forks that each play levels in their own world: the lines, in
// level order, are those of one process. The sanitizer suite plays 0-5.
TEST(Autoplay, WorkersPrintWhatOneProcessPrints) {
  int status = 0;
  Capture("--headless --accept-consent --frames 1", &status);
  const std::string levels = Sanitized() ? " --levels 0-5" : " --levels 18-30";
  const std::string one = Capture("--headless --autoplay solve --jobs 1" + levels, &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string four = Capture("--headless --autoplay solve --jobs 4" + levels, &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(four, one);
  EXPECT_NE(one.find(Sanitized() ? "6 won, 0 lost" : "13 won, 0 lost"), std::string::npos) << one;
}

} // namespace

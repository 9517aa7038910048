// vexa-test: timeout=600
// The autoplay end to end: the solver wins every level, and the levels it
// needs three lines or more for are the list below, which the README's list
// repeats; a fixed grid of one- and two-line layouts loses on those levels;
// empty, offside and posts (presses without drags) lose every level; the
// level number rises by one per win; a level's verdict is the same after other
// levels as on its own; --jobs 4 prints what --jobs 1 prints; the executable's
// report and flags. In the sanitizer suite
// (VEXA_SANITIZED=1) stored solutions are replayed for a subset of levels.
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/Autoplay/AutoplayReport.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "Game/Scene/GameScene.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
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

// Levels the solver needs three or more lines for (its run over 0-44).
const std::set<int> kHardLevels = {21, 25, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44};

// The README's list, "(21, 25, 30-44) need 3 or more lines", as levels.
std::set<int> ReadmeHardLevels() {
  std::ifstream in(VexaTest::SourceDir() + "/README.md");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find(") need 3 or more lines");
  std::set<int> out;
  if (at == std::string::npos) return out;
  const std::size_t open = text.rfind('(', at);
  std::stringstream list(text.substr(open + 1, at - open - 1));
  std::string item;
  while (std::getline(list, item, ',')) {
    const std::size_t dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    for (int level = first; level <= last; ++level) out.insert(level);
  }
  return out;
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

TEST(Autoplay, SolverWinsEveryLevelAndTheLevelRisesByOnePerWin) {
  AutoplayOptions options;
  if (Sanitized()) {
    options.firstLevel = 0;
    options.lastLevel = 3;
  }
  const auto run = Play(options);
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(static_cast<int>(run.levels.size()), options.lastLevel - options.firstLevel + 1);
  std::set<int> hard;
  for (std::size_t i = 0; i < run.levels.size(); ++i) {
    const LevelResult& r = run.levels[i];
    EXPECT_EQ(r.level, options.firstLevel + static_cast<int>(i));
    EXPECT_TRUE(r.won) << FormatLevelLine(r);
    EXPECT_LE(r.lines, 5);
    EXPECT_GE(r.timeS, 4.5);
    if (r.lines >= 3) hard.insert(r.level);
  }
  EXPECT_EQ(_BaseController::PlayerData()->level, options.lastLevel + 1);
  if (!Sanitized()) {
    EXPECT_EQ(hard, kHardLevels);
  }
}

TEST(Autoplay, TheReadmeListsTheLevelsThatNeedThreeLines) { EXPECT_EQ(ReadmeHardLevels(), kHardLevels); }

// The grid: every planner layout of one and of two lines (six each: rows along
// x and along z at 60 % and 30 % spread, crossed, star), each aimed 5 cm off
// the footprint's centre, played as a player would, one level at a time.
TEST(Autoplay, OneAndTwoLineGridLosesOnTheLevelsThatNeedThree) {
  std::set<int> levels = kHardLevels;
  if (Sanitized()) levels = {32, 41};
  for (int level : levels) {
    AutoplayOptions options;
    options.firstLevel = options.lastLevel = level;
    options.maxLines = 2;
    const auto run = Play(options);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.levels.size(), 1u);
    EXPECT_FALSE(run.levels[0].won) << "level " << level << " won with " << run.levels[0].lines;
    EXPECT_EQ(run.levels[0].attempts, 2 * LinePlanner::kVariants);
  }
}

TEST(Autoplay, EmptyOffsideAndPostsLoseEveryLevel) {
  for (AutoplayMode mode : {AutoplayMode::Empty, AutoplayMode::Offside, AutoplayMode::Posts}) {
    AutoplayOptions options;
    options.mode = mode;
    if (Sanitized()) options.lastLevel = 5;
    const auto run = Play(options);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(static_cast<int>(run.levels.size()), options.lastLevel + 1);
    for (const LevelResult& r : run.levels) {
      EXPECT_FALSE(r.won) << r.level;
      EXPECT_EQ(r.lines, mode == AutoplayMode::Empty ? 0 : mode == AutoplayMode::Posts ? 4 : 5);
      EXPECT_GE(r.timeS, 1.5); // never inside the drop's grace period
    }
    EXPECT_EQ(_BaseController::PlayerData()->level, options.lastLevel); // losses never raise it
  }
}

TEST(Autoplay, StoredSolutionsReplayToWins) {
  AutoplayOptions options;
  options.firstLevel = 30;
  options.lastLevel = 32;
  // As the solver found them: three lines crossed, in rows along x, crossed.
  options.replay = {{30, {3, 2}}, {31, {3, 0}}, {32, {3, 2}}};
  const auto run = Play(options);
  ASSERT_EQ(run.levels.size(), 3u);
  for (const LevelResult& r : run.levels) {
    EXPECT_TRUE(r.won) << r.level;
    EXPECT_EQ(r.attempts, 1);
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

std::string Capture(const std::string& args, int* status) {
  const std::string cmd = VexaTest::BuildDir() + "/vexa-game " + args + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (pipe && fgets(buf, sizeof buf, pipe)) out += buf;
  *status = pipe ? pclose(pipe) : -1;
  return out;
}

TEST(Autoplay, ExecutablePrintsTheReportAndRejectsBadFlags) {
  int status = 0;
  Capture("--headless --accept-consent --frames 1", &status); // consent first, so timings match later runs
  EXPECT_EQ(status, 0);
  const std::string out = Capture("--headless --accept-consent --autoplay empty --levels 3-4", &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(out, "level 3: lost (floor contact at 2.03 s)\nlevel 4: lost (floor contact at 2.03 s)\n0 won, 2 lost\n");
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
                          "--headless --scene demo", "--headless --scene test --autoplay solve"}) {
    Capture(bad, &status);
    EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
  }
}

// Workers are forks that each play levels in their own world: the lines, in
// level order, are those of one process. The sanitizer suite plays 0-5.
TEST(Autoplay, WorkersPrintWhatOneProcessPrints) {
  int status = 0;
  Capture("--headless --accept-consent --frames 1", &status);
  const std::string levels = Sanitized() ? " --levels 0-5" : "";
  const std::string one = Capture("--headless --autoplay solve --jobs 1" + levels, &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string four = Capture("--headless --autoplay solve --jobs 4" + levels, &status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(four, one);
  EXPECT_NE(one.find(Sanitized() ? "6 won, 0 lost" : "45 won, 0 lost"), std::string::npos) << one;
}

} // namespace

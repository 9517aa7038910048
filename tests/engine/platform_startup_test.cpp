// Start-up from the shared flags: everything installed on success, one error
// line for each thing that stops it.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/Random.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

// Runs StartPlatform on parsed argument lists and checks the process-wide state it leaves behind:
// data path, settings, preferences and random generator. An empty result means success; otherwise
// it holds the error text. Since that state outlives a test, the fixture resets preferences and
// application after each one, even when an assertion ends it early.
class PlatformStartupTest : public ::testing::Test {
protected:
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    Application::Reset();
  }
};

TEST_F(PlatformStartupTest, InstallsTheFacilities) {
  const auto folder = VexaTest::MakeTempDir("start") + "/new";
  // The double underscore matches the dot in the settings key, so this variable supplies
  // time_server.url, read back below.
  VexaTest::ScopedEnv url("VEXA_TIME_SERVER__URL", "http://127.0.0.1:9/t");
  const auto error = StartPlatform(CommandLine::Parse({"--data-dir", folder, "--editor", "--seed", "5"}));
  ASSERT_FALSE(error) << *error;
  EXPECT_EQ(Application::DataPath(), folder);
  EXPECT_TRUE(Application::IsEditor());
  EXPECT_EQ(Settings::Current().GetString("time_server.url"), "http://127.0.0.1:9/t");
  PlayerPrefs::SetInt("started", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(fs::path(folder) / SqlitePrefsStore::FileName));
  // Must be the first draw after start-up: reseeding with 5 restarts the sequence, so an equal
  // second draw shows that --seed took effect.
  const int first = Random::Range(0, 1 << 30);
  Random::InitState(5);
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST_F(PlatformStartupTest, ReportsWhatStopsIt) {
  const auto base = VexaTest::MakeTempDir("stop");
  // A regular file cannot have children, so the data folder file/sub in the first case is
  // impossible to create.
  std::ofstream(base + "/file") << "x";
  std::ofstream(base + "/bad.json") << "{}";
  const struct {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"--data-dir", base + "/file/sub"}, "cannot be created"},
      {{"--data-dir", base, "--settings", base + "/bad.json"}, "missing key time_server.url"},
      {{"--data-dir", base, "--platform", "amiga"}, "Unknown platform \"amiga\""},
  };
  for (const auto& c : cases) {
    const auto error = StartPlatform(CommandLine::Parse(c.args));
    ASSERT_TRUE(error) << c.expected;
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
  }
}

// A game's own settings section: its keys come from the file, from
// VEXA_<SECTION>__<KEY> variables or from their defaults, a value that does not
// fit is the same error line as for the engine's keys (secret values never
// printed), and a section that cannot be registered says why.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Text/Concat.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace Engine;
using VexaTest::ScopedEnv;

namespace {
// One key of each kind used here, with a default of the matching type. The token entry alone also
// sets the two trailing fields, which make it secret and four characters long.
std::vector<SectionSetting> GameKeys() {
  return {{"speed", SettingKind::Seconds, 1.5},
          {"lives", SettingKind::Count, 3.0},
          {"title", SettingKind::Text, std::string("My game")},
          {"token", SettingKind::LowerHex, std::string("00ff"), true, 4},
          {"hard", SettingKind::Flag, false}};
}

// The shipped settings with `section` added as the "mygame" object.
std::string SettingsWith(const nlohmann::json& section) {
  std::ifstream in(VexaTest::SourceDir() + "/assets/settings.json");
  nlohmann::json file = nlohmann::json::parse(in);
  file["mygame"] = section;
  // Numbering the files lets one test hold several settings files at once without a later call
  // overwriting an earlier path.
  static int n = 0;
  const auto path = // Concat: GCC 12 -Wrestrict false positive with +
      std::filesystem::path(VexaTest::MakeTempDir("section")) /
      Engine::Concat({"s", std::to_string(++n), ".json"});
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before a caller loads it.
  std::ofstream(path) << file.dump(2);
  return path.string();
}

// Only SettingsError is turned into text. Any other exception passes through and fails the test,
// and an action that does not throw yields no message, so the callers' comparisons fail as well.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SettingsError& e) {
    return e.what();
  }
  return "";
}

class SettingsSection : public ::testing::Test {
protected:
  // Registration is static state shared by all tests in the process, so each test adds the section
  // before its first Load and TearDown removes it again.
  void SetUp() override { Settings::RegisterSection("mygame", GameKeys()); }
  // The first test has already unregistered the section when this runs, so a repeated call for the
  // same name has to be harmless.
  void TearDown() override { Settings::UnregisterSection("mygame"); }
};
} // namespace

TEST_F(SettingsSection, KeysComeFromTheFileTheEnvironmentOrTheirDefaults) {
  ScopedLogCapture capture;
  ScopedEnv lives("VEXA_MYGAME__LIVES", "5");
  ScopedEnv hard("VEXA_MYGAME__HARD", "true");
  // The sources are split: speed and title come from the file, lives and hard from the variables,
  // and token from its default. The key colour is not in GameKeys.
  const Settings s = Settings::Load(SettingsWith({{"speed", 2.25}, {"title", "Tapper"}, {"colour", "red"}}));
  EXPECT_DOUBLE_EQ(s.GetDouble("mygame.speed"), 2.25);
  EXPECT_EQ(s.GetString("mygame.title"), "Tapper");
  EXPECT_EQ(s.GetInt("mygame.lives"), 5);
  EXPECT_TRUE(s.GetBool("mygame.hard"));
  EXPECT_EQ(s.GetString("mygame.token"), "00ff"); // the default
  EXPECT_EQ(s.GetInt("http.timeout_s"), 30);  // the engine's keys as before
  // Only the key the section does not know is reported.
  ASSERT_EQ(capture->Texts(LogType::Warning).size(), 1u);
  EXPECT_NE(capture->Texts(LogType::Warning)[0].find("unknown key \"mygame.colour\" (ignored)"), std::string::npos);

  // Keys exist only while their section is registered: the same Load that knew mygame.speed above
  // no longer has it.
  Settings::UnregisterSection("mygame");
  EXPECT_FALSE(Settings::Load(SettingsWith(nlohmann::json::object())).Has("mygame.speed"));
}

TEST_F(SettingsSection, ValuesThatDoNotFitAreTheEngineErrors) {
  const std::string path = SettingsWith({{"speed", "fast"}});
  EXPECT_EQ(ErrorOf([&] { Settings::Load(path); }),
            "Settings file \"" + path + "\": mygame.speed must be a number of seconds >= 0");
  EXPECT_NE(ErrorOf([&] { Settings::Load(SettingsWith({{"lives", 0}})); }).find("mygame.lives must be a whole number"),
            std::string::npos);
  {
    // The inner scope removes this variable before the token case below, where a second bad value
    // could be the one reported.
    ScopedEnv lives("VEXA_MYGAME__LIVES", "many");
    EXPECT_EQ(ErrorOf([&] { Settings::Load(SettingsWith({})); }),
              "VEXA_MYGAME__LIVES must be a whole number from 1 to 2147483647, got \"many\"");
  }
  // A secret key's text is never part of the line.
  ScopedEnv token("VEXA_MYGAME__TOKEN", "SECRET");
  // SECRET is wrong in both length and alphabet. Comparing the whole line shows that it lacks the
  // "got" part that the lives message has.
  EXPECT_EQ(ErrorOf([&] { Settings::Load(SettingsWith({})); }),
            "VEXA_MYGAME__TOKEN must be 4 lowercase hexadecimal characters");
}

TEST(SettingsSectionRegistration, RefusesWhatCannotBeRead) {
  // Each row has one reason to be refused. The expected text is a fragment, searched for inside
  // the full message.
  const struct {
    const char* section;
    std::vector<SectionSetting> keys;
    const char* expected;
  } cases[] = {
      {"My-Game", {}, "Settings section \"My-Game\": a section name is lowercase letters, digits and '_'"},
      {"http", {}, "Settings section \"http\": the engine's settings use this section"},
      {"mygame", {{"a.b", SettingKind::Flag, false}}, "key \"a.b\" is not lowercase letters, digits and '_'"},
      {"mygame", {{"x", SettingKind::Flag, false}, {"x", SettingKind::Flag, true}}, "key x is given twice"},
      {"mygame", {{"speed", SettingKind::Seconds, std::string("1")}}, "the default of speed must be a number of seconds >= 0"},
      {"mygame", {{"lives", SettingKind::Count, 0.0}}, "the default of lives must be a whole number"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf([&] { Settings::RegisterSection(c.section, c.keys); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.section << ": " << error;
  }
  // The twice-given x was valid the first time, so this shows that a refused registration leaves
  // none of its keys behind.
  EXPECT_FALSE(Settings::Load(SettingsWith({})).Has("mygame.x"));
}

TEST_F(SettingsSection, ChangedKeysNamesWhatDiffers) {
  const Settings before = Settings::Load(SettingsWith({}));
  // Set after the first Load, so only the second one sees it. A loaded Settings keeps the values
  // it read.
  ScopedEnv hard("VEXA_MYGAME__HARD", "1");
  const Settings after = Settings::Load(SettingsWith({{"speed", 3}}));
  // Hard goes from false to true and speed from 1.5 to 3. The names come in alphabetical order,
  // although GameKeys lists speed first.
  EXPECT_EQ(after.ChangedKeys(before), (std::vector<std::string>{"mygame.hard", "mygame.speed"}));
  EXPECT_TRUE(after.ChangedKeys(after).empty());
}

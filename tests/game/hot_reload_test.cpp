// Hot reload under a running game on the simulated clock: an edit of
// settings.json, GameConfig.json or ServicesConfig.json is applied within a
// second of game time with one line naming what changed (the level's next
// attempt uses the new drop object, the hub the new switches), and an edit
// that does not load is one error line while the old values stay.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Game/Scene/HotReload.h"
#include "Services/ServicesController.h"
#include "support/GameSceneFixture.h"
#include "support/ServiceTestSupport.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using Engine::CaptureSink;
using Engine::LogType;

// A copy of a shipped asset in a folder of the test's own.
std::string CopyOf(const std::string& name) {
  const std::string path = VexaTest::MakeTempDir("reload") + "/" + name;
  fs::copy_file(VexaTest::SourceDir() + "/assets/" + name, path);
  return path;
}

nlohmann::json Read(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// Saves `text` the way an editor does: a new modification time.
void Save(const std::string& path, const std::string& text) {
  static int edits = 0;
  const auto before = fs::last_write_time(path);
  std::ofstream(path, std::ios::trunc) << text;
  fs::last_write_time(path, before + std::chrono::seconds(++edits));
}

// Steps up to a second of game time until `done`; the frames it took.
int StepUntil(Engine::Runner& runner, const std::function<bool()>& done) {
  for (int frame = 1; frame <= 60; ++frame) {
    runner.Step(1.0f / 60.0f);
    if (done()) return frame;
  }
  return -1;
}

class HotReload : public VexaTest::GameSceneTest {
protected:
  void SetUp() override {
    settingsPath = CopyOf("settings.json");
    gameConfigPath = CopyOf("GameConfig.json");
    servicesPath = CopyOf("ServicesConfig.json");
    Engine::Settings::Install(Engine::Settings::Load(settingsPath));
    VexaTest::GameSceneTest::SetUp();
    Vexa::AddHotReload(runner->world(), settingsPath, gameConfigPath, servicesPath);
  }
  void TearDown() override { VexaTest::InstallSettings(); }

  std::string settingsPath, gameConfigPath, servicesPath;
};

TEST_F(HotReload, SettingsApplyWithinASecondAndABadEditKeepsTheOldValues) {
  Engine::ScopedLogCapture capture;
  nlohmann::json file = Read(settingsPath);
  file["http"]["timeout_s"] = 5;
  file["cheat"]["access_code"] = "new-code";
  Save(settingsPath, file.dump(2));
  EXPECT_GT(StepUntil(*runner, [] { return Engine::Settings::Current().GetInt("http.timeout_s") == 5; }), 0);
  EXPECT_EQ(Engine::Settings::Current().GetString("cheat.access_code"), "new-code");
  EXPECT_EQ(capture->Texts(LogType::Log), std::vector<std::string>{"Reloaded settings.json: cheat.access_code, http.timeout_s"});

  file["http"]["timeout_s"] = "soon";
  Save(settingsPath, file.dump(2));
  EXPECT_GT(StepUntil(*runner, [&] { return !capture->Texts(LogType::Error).empty(); }), 0);
  EXPECT_EQ(capture->Texts(LogType::Error),
            std::vector<std::string>{"Reload of settings.json rejected, the old values stay: Settings file \"" +
                                     settingsPath + "\": http.timeout_s must be a number of seconds >= 0"});
  EXPECT_EQ(Engine::Settings::Current().GetInt("http.timeout_s"), 5);
}

TEST_F(HotReload, TheLevelsNextAttemptUsesTheEditedGameConfig) {
  Engine::ScopedLogCapture capture;
  nlohmann::json file = Read(gameConfigPath);
  file["objectDrops"][0]["name"] = "Edited Crate";
  Save(gameConfigPath, file.dump(1));
  EXPECT_GT(StepUntil(*runner, [&] { return capture->ContainsSubstring("Reloaded GameConfig.json"); }), 0);
  EXPECT_TRUE(capture->Contains("Reloaded GameConfig.json: objectDrops.0.name"));
  EXPECT_EQ(ObjectName(), "Crate(Clone)"); // the attempt under way keeps its object
  Vexa::EventController::RaiseEvent(Vexa::EventList::GamePlay::RESTART, Vexa::EventParam());
  runner->Step();
  EXPECT_EQ(ObjectName(), "Edited Crate(Clone)");

  // Without drop objects the file is refused and the edited list stays.
  file.erase("objectDrops");
  Save(gameConfigPath, file.dump(1));
  EXPECT_GT(StepUntil(*runner, [&] { return capture->ContainsSubstring("Reload of GameConfig.json rejected"); }), 0);
  EXPECT_TRUE(capture->Contains("Reload of GameConfig.json rejected, the old values stay: " + gameConfigPath +
                                " gives no drop objects"));
  Vexa::EventController::RaiseEvent(Vexa::EventList::GamePlay::RESTART, Vexa::EventParam());
  runner->Step();
  EXPECT_EQ(ObjectName(), "Edited Crate(Clone)");
}
} // namespace

// The hub takes the edited services configuration; a file it cannot read is refused.
TEST(HotReloadServices, TheHubTakesTheEditedConfiguration) {
  VexaTest::InstallSettings();
  const std::string path = CopyOf("ServicesConfig.json");
  VexaTest::Journal journal;
  VexaTest::ServicesSceneParts parts;
  Engine::Runner runner;
  runner.SetBuildList({{"hub", VexaTest::ServicesScene(journal, parts)}});
  runner.LoadScene(0);
  Engine::GameObject* object = runner.world().CreateObject("ConfigWatcher");
  object->AddComponent<Vexa::ConfigWatcher>()->Watch(path, "ServicesConfig.json", Vexa::ReloadServicesConfig(path));
  runner.Step();
  ASSERT_TRUE(parts.hub->config);
  EXPECT_FALSE(parts.hub->config->IsNoAds);

  Engine::ScopedLogCapture capture;
  nlohmann::json file = Read(path);
  file["IsNoAds"] = true;
  Save(path, file.dump(2));
  EXPECT_GT(StepUntil(runner, [&] { return parts.hub->config->IsNoAds; }), 0);
  EXPECT_TRUE(capture->Contains("Reloaded ServicesConfig.json: IsNoAds"));

  Save(path, "{\"IsNoAds\": ");
  EXPECT_GT(StepUntil(runner, [&] { return !capture->Texts(LogType::Error).empty(); }), 0);
  EXPECT_TRUE(capture->Texts(LogType::Error)[0].starts_with("Reload of ServicesConfig.json rejected, the old values stay: "));
  EXPECT_TRUE(parts.hub->config->IsNoAds);
}

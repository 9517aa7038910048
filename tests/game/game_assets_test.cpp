// Loading the game's configuration asset: the shipped file reads without a
// warning, and members it does not describe (at the top, in the rope line or
// among its bindings) are one warning each naming the file and the member;
// the levels' set-ups read with their defaults, a configuration without them
// (as older ones are) gives every level the default, and a bad member is one
// error and that level's default.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Game/Scene/GameAssets.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

TEST(GameAssets, MembersTheGameDoesNotReadAreOneWarningEach) {
  Engine::Runner runner;
  Engine::ScopedLogCapture cap;
  const std::string shipped = VexaTest::SourceDir() + "/assets/GameConfig.json";
  const Vexa::GameAssets assets = Vexa::LoadGameAssets(shipped);
  EXPECT_EQ(assets.config->objectDrops.size(), 45u);
  EXPECT_TRUE(assets.linePrefab);
  EXPECT_TRUE(cap->Texts(Engine::LogType::Warning).empty());
  EXPECT_TRUE(cap->Texts(Engine::LogType::Error).empty());

  nlohmann::json document = nlohmann::json::parse(std::ifstream(shipped), nullptr, true, true);
  document["ropeMaterials"] = nlohmann::json::array();
  document["ropeLine"]["colour"] = "red";
  document["ropeLine"]["line"]["pillarMesh3"] = "End/Pillar";
  const std::string path = VexaTest::MakeTempDir("assets") + "/GameConfig.json";
  std::ofstream(path) << document.dump();
  const Vexa::GameAssets edited = Vexa::LoadGameAssets(path);
  EXPECT_TRUE(edited.linePrefab);
  EXPECT_EQ(cap->Texts(Engine::LogType::Warning),
            (std::vector<std::string>{path + ": unknown member 'ropeMaterials' ignored",
                                      path + ": unknown member 'ropeLine.colour' ignored",
                                      path + ": unknown member 'ropeLine.line.pillarMesh3' ignored"}));
}

TEST(GameAssets, LevelSetupsReadWithDefaultsAndOldConfigurationsStayReadable) {
  Engine::Runner runner;
  Engine::ScopedLogCapture cap;
  const auto levels = Vexa::LoadLevelSetups(nlohmann::json::parse(R"([
      {"hang": [1, 4, -1], "rotation": [0, 30, 0], "lines": 2,
       "obstacles": [{"at": [2, 3], "size": [0.5, 1.5]}, {"at": [0, 0], "size": [1, 1], "height": 1.2}]},
      {},
      {"lines": 9},
      {"hang": "high", "lines": 3},
      {"obstacles": [{"at": [1, 2, 3]}]}])"),
                                            "levels.json");
  ASSERT_EQ(levels.size(), 5u);
  EXPECT_EQ(levels[0].hangPoint, (Engine::Vec3{1, 4, -1}));
  EXPECT_EQ(levels[0].rotation, (Engine::Vec3{0, 30, 0}));
  EXPECT_EQ(levels[0].lineBudget, 2);
  ASSERT_EQ(levels[0].obstacles.size(), 2u);
  EXPECT_FLOAT_EQ(levels[0].obstacles[0].depth, 1.5f);
  EXPECT_FLOAT_EQ(levels[0].obstacles[0].height, 0.3f);
  EXPECT_FLOAT_EQ(levels[0].obstacles[1].height, 1.2f);
  const Vexa::LevelSetup defaults;
  EXPECT_EQ(levels[1].hangPoint, defaults.hangPoint);
  EXPECT_EQ(levels[1].lineBudget, 5);
  EXPECT_EQ(levels[2].lineBudget, 5); // at most five lines
  EXPECT_EQ(levels[3].lineBudget, 5); // a bad member: the whole level's default
  EXPECT_EQ(levels[3].hangPoint, defaults.hangPoint);
  EXPECT_TRUE(levels[4].obstacles.empty());
  EXPECT_EQ(cap->Texts(Engine::LogType::Error).size(), 2u);

  // A configuration from before the set-ups: every level hangs at the default point with five lines.
  const std::string shipped = VexaTest::SourceDir() + "/assets/GameConfig.json";
  nlohmann::json document = nlohmann::json::parse(std::ifstream(shipped), nullptr, true, true);
  document.erase("levels");
  const std::string path = VexaTest::MakeTempDir("assets-old") + "/GameConfig.json";
  std::ofstream(path) << document.dump();
  const Vexa::GameAssets old = Vexa::LoadGameAssets(path);
  EXPECT_EQ(old.config->objectDrops.size(), 45u);
  EXPECT_TRUE(old.config->levels.empty());
  EXPECT_EQ(old.config->LevelAt(7).hangPoint, defaults.hangPoint);
  EXPECT_EQ(old.config->LevelAt(7).lineBudget, 5);
}

} // namespace

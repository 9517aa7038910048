// Loading the game's configuration asset: the shipped file reads without a
// warning, and members it does not describe (at the top, in the rope line or
// among its bindings) are one warning each naming the file and the member.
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

} // namespace

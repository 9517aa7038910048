// Reading the services configuration asset: the A/B tests and the eCPM list
// come from the file, members it does not describe are one warning each
// (naming the file and the member's path), and the shipped file carries a
// valid A/B test of the full-screen ad interval.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/ABTest/AnalyticABTestModule.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/ServicesConfig.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Vexa;

namespace {

// The unnamed stream is closed at the end of its statement, so the text is complete on disk before
// the path is returned. Callers need that path for the expected warnings, which begin with it.
std::string WriteConfig(const std::string& text) {
  const std::string path = VexaTest::MakeTempDir("config") + "/ServicesConfig.json";
  std::ofstream(path) << text;
  return path;
}

TEST(ServicesConfigFile, ReadsTestsAndEcpmAdsAndWarnsOnceForEachUnknownMember) {
  Engine::ScopedLogCapture cap;
  // Unknown members sit at three depths: in a list entry, inside a nested object and at the top
  // level.
  const std::string path = WriteConfig(R"({
    "bundleVersion": 4,
    "abTestConfigs": [{"KeyName": "A", "IsActive": true, "ListEventsAB": ["A_v1"], "ListRandomRatio": [1]},
                      {"KeyName": "B", "Colour": "red"}],
    "EcpmAds": [{"Config": {"android": {"appID": "x", "adUnit": 3}}, "Ecpm": 2.5}],
    "Extra": {"deep": [1]}
  })");
  const auto config = ServicesConfig::Load(path);
  ASSERT_EQ(config->abTestConfigs.size(), 2u);
  EXPECT_EQ(config->abTestConfigs[0]->ListEventsAB, std::vector<std::string>{"A_v1"});
  EXPECT_EQ(config->abTestConfigs[1]->KeyName, "B");
  ASSERT_EQ(config->EcpmAds.size(), 1u);
  EXPECT_EQ(config->EcpmAds[0]->Ecpm, 2.5);
  EXPECT_EQ(config->EcpmAds[0]->Config.android.appID, "x");
  // Compares the full list, so order and number count too. Indexes start at 0, which makes the
  // second test abTestConfigs[1]. Extra gives one warning for itself and none for the member
  // inside it.
  EXPECT_EQ(cap->Texts(Engine::LogType::Warning),
            (std::vector<std::string>{path + ": unknown member 'abTestConfigs[1].Colour' ignored",
                                      path + ": unknown member 'EcpmAds[0].Config.android.adUnit' ignored",
                                      path + ": unknown member 'Extra' ignored"}));
}

TEST(ServicesConfigFile, AMemberOfTheWrongKindStillStopsTheReadNamingItsPath) {
  Engine::ScopedLogCapture cap;
  // The list itself is of the right kind and only its element is wrong, so the path must go down
  // to the element's index.
  const std::string path = WriteConfig(R"({"abTestConfigs": [{"ListRandomRatio": ["one"]}]})");
  // Caught by hand instead of with EXPECT_THROW because the message has to be searched; FAIL
  // covers a Load that returns normally.
  try {
    ServicesConfig::Load(path);
    FAIL() << "read";
  } catch (const ServicesConfigError& e) {
    EXPECT_NE(std::string(e.what()).find("abTestConfigs[0].ListRandomRatio[0]"), std::string::npos) << e.what();
  }
}

TEST(ServicesConfigFile, TheShippedFileCarriesAValidTestOfTheFullScreenInterval) {
  // Clears the store first, so no test assignment left by an earlier run can affect the module.
  Engine::PlayerPrefs::Use(nullptr);
  Engine::ScopedLogCapture cap;
  const auto config = ServicesConfig::Load(VexaTest::SourceDir() + "/assets/ServicesConfig.json");
  ASSERT_FALSE(config->abTestConfigs.empty());
  // The checks apply to the last entry of the shipped file, so a test appended after it would be
  // the one examined here.
  const auto& test = config->abTestConfigs.back();
  EXPECT_TRUE(test->IsActive);
  EXPECT_EQ(test->ListEventsAB.size(), 2u);
  // One ratio for each of the two events, both equal.
  EXPECT_EQ(test->ListRandomRatio, (std::vector<int>{1, 1}));
  // The fixed seed makes the random choice the same on every run.
  AnalyticABTestModule module(std::make_shared<PrefsModule>(std::make_shared<JsonSerializerModule>()),
                              Engine::SeededRandom(5));
  module.SetUpTest(test, config->bundleVersion, true, nullptr);
  EXPECT_TRUE(module.IsActive(test->KeyName));
  // A set-up that logged an error would fail here even if the test came out active.
  EXPECT_TRUE(cap->Texts(Engine::LogType::Error).empty());
  Engine::PlayerPrefs::Use(nullptr);
}

} // namespace

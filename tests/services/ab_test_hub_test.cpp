// A/B tests through the services hub: each configured test set up in list
// order at start-up, the assignment's event (its parameters in order) and
// user property, the assignment on disk before any pause, nothing drawn again
// in a later run; and ABTestController's interval, dropdown and variant choice.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Framework/EventList.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Services/ABTest/ABTestController.h"
#include "Services/ServicesController.h"
#include "support/SdkHarness.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Vexa;
using Engine::PlayerPrefs;
using Engine::SqlitePrefsStore;

namespace {

// Names are derived from the key, one per weight, so the two lists have the same length:
// AbTest("Speed", {0, 1}) gives Speed_v1 and Speed_v2, and its weights let only index 1 be drawn.
std::shared_ptr<ABTestConfig> AbTest(std::string key, std::vector<int> ratio) {
  auto config = std::make_shared<ABTestConfig>();
  config->KeyName = key;
  config->IsActive = true;
  for (std::size_t i = 0; i < ratio.size(); ++i)
    config->ListEventsAB.push_back(key + "_v" + std::to_string(i + 1));
  // Moved last, because the loop above still reads the size of `ratio`.
  config->ListRandomRatio = std::move(ratio);
  return config;
}

// Each test gets its own SQLite folder and its own pooled Game, so neither stored variants nor
// timeDelayFullAds carry over to the next test.
class ABTestHub : public ::testing::Test {
protected:
  ABTestHub() {
    VexaTest::InstallSettings();
    Reopen();
    Pool::Set(std::make_shared<Game>());
  }
  ~ABTestHub() override {
    if (runner) runner->Step(); // the event controller's start ends its scene load's instance check
    // The scene goes while the SQLite store is still in use; the default store is put back after
    // that.
    runner.reset();
    PlayerPrefs::Use(nullptr);
  }

  // What a restart of the process sees: the store as last saved.
  void Reopen() { PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir)); }
  // The value on disk now, read through a connection of its own.
  std::optional<Engine::PrefValue> OnDisk(const std::string& key) {
    // A second connection sees what has been written to the file, not values that PlayerPrefs' own
    // store may still hold in memory.
    auto disk = SqlitePrefsStore::OpenInFolder(dir);
    const Engine::PrefValue* value = disk->Find(key);
    // The value is copied out because the store that owns the pointer is released on return.
    return value ? std::optional(*value) : std::nullopt;
  }

  // The services scene (awake handlers run) with these tests configured and,
  // when asked, an ABTestController in the scene.
  void Run(std::vector<std::shared_ptr<ABTestConfig>> tests, bool withController = false) {
    // A second Run in one test replaces the scene, so the old runner gets the same last step as in
    // the destructor.
    if (runner) runner->Step();
    runner.reset();
    VexaTest::ServicesSceneOptions options;
    options.setUpHub = [tests](ServicesController& hub) {
      hub.config->IsTestNoAnalytic = true;
      // This is the version that a draw stores beside the variant, under "Ver" plus the key.
      hub.config->bundleVersion = 3;
      hub.config->abTestConfigs = tests;
    };
    if (withController)
      options.addToRoot = [this](Engine::GameObject& root) {
        // A plain pointer into the scene: it is valid until the next Run or the destructor drops
        // the runner.
        controller = VexaTest::MakeChild(&root, "ABTest")->AddComponent<ABTestController>();
      };
    runner = std::make_unique<Engine::Runner>();
    runner->SetBuildList({{"scene", VexaTest::ServicesScene(journal, parts, options)}});
    runner->LoadScene(0);
    // Hooked after LoadScene, so events raised while the scene loads are not in `events`.
    parts.probe->onEvent = [this](std::string_view name, const EventParam&) { events.emplace_back(name); };
  }
  ServicesController& hub() { return *parts.hub; }

  Engine::ScopedLogCapture cap;
  VexaTest::ScopedSdks sdks;
  std::string dir = VexaTest::MakeTempDir("abhub");
  VexaTest::Journal journal;
  VexaTest::ServicesSceneParts parts;
  std::unique_ptr<Engine::Runner> runner;
  ABTestController* controller = nullptr;
  std::vector<std::string> events;
};

TEST_F(ABTestHub, AnAssignmentIsLoggedPushedWithItsVersionAndSetAsTheUserProperty) {
  // The weights fix both outcomes: {0, 1} must draw index 1, Speed_v2, and {1, 0} index 0,
  // Colour_v1.
  Run({AbTest("Speed", {0, 1}), AbTest("Colour", {1, 0})});
  EXPECT_TRUE(cap->Contains("AB Test event:Speed_v2"));
  const std::vector<std::string> sent = {
      R"(AnalyticMockEvent Speed: {"version":"Speed_v2","count":1,"Dx":1,"Dy":1})",
      "AnalyticMock SetUserProperty: AB_Version; Speed_v2",
      R"(AnalyticMockEvent Colour: {"version":"Colour_v1","count":1,"Dx":1,"Dy":1})",
      "AnalyticMock SetUserProperty: AB_Version; Colour_v1"};
  std::vector<std::string> analytics;
  // A match at position 0 is a prefix test; it keeps the event lines and the SetUserProperty lines
  // in one list, so their relative order is checked too.
  for (const std::string& line : cap->Texts(Engine::LogType::Log))
    if (line.rfind("AnalyticMock", 0) == 0) analytics.push_back(line);
  EXPECT_EQ(analytics, sent);
  EXPECT_EQ(hub().ABTest()->GetValue("Speed", 0), 1);
  EXPECT_TRUE(cap->Texts(Engine::LogType::Error).empty());
}

// The tests are set up last in the start-up: the ads module is hooked up
// (its line logged) before the first assignment is reported.
TEST_F(ABTestHub, TestsAreSetUpAfterTheAdsHookUp) {
  Run({AbTest("Speed", {0, 1})});
  const std::vector<std::string> lines = cap->Texts(Engine::LogType::Log);
  const auto ads = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Ads:"); });
  const auto assigned = std::find(lines.begin(), lines.end(), "AB Test event:Speed_v2");
  ASSERT_NE(ads, lines.end());
  ASSERT_NE(assigned, lines.end());
  EXPECT_LT(ads, assigned);
}

TEST_F(ABTestHub, TheAssignmentIsOnDiskBeforeAnyPauseAndALaterRunDrawsNothing) {
  // Equal weights leave the variant open, so the second run is compared with what the first one
  // stored.
  Run({AbTest("Speed", {1, 1})});
  const auto stored = OnDisk("Speed");
  ASSERT_TRUE(stored);
  EXPECT_EQ(OnDisk("VerSpeed"), Engine::PrefValue(3));
  const int variant = std::get<std::int32_t>(*stored);

  // Without this the first run's assignment lines would still be there and the negative checks
  // below would fail.
  cap.Sink().Clear();
  Reopen(); // a restart without any pause or quit in between
  auto newInstallOnly = AbTest("Later", {1, 1});
  // The store already holds data in the second run, so this is no longer a new installation and a
  // test for new installs draws nothing.
  newInstallOnly->IsOnlyNewInstall = true;
  Run({AbTest("Speed", {1, 1}), newInstallOnly});
  EXPECT_FALSE(hub().m_IsNewInstall);
  EXPECT_FALSE(cap->ContainsSubstring("AB Test event:"));
  EXPECT_FALSE(cap->ContainsSubstring("AnalyticMockEvent"));
  // -1 is no possible variant here, so a lost assignment could not pass for the stored one.
  EXPECT_EQ(hub().ABTest()->GetValue("Speed", -1), variant);
  EXPECT_FALSE(hub().ABTest()->HasValue("Later"));
}

TEST_F(ABTestHub, TheControllerSetsTheIntervalFromTheLastTestAndOffersItsVariants) {
  // Index 0 gives 30 s and index 2 gives 60 s. "Other" has a single variant, index 0, so the 60 s
  // of the second row can come only from "Ads", the last in the list.
  const std::pair<std::vector<int>, float> cases[] = {{{1, 0, 0}, 30.0f}, {{0, 0, 1}, 60.0f}};
  for (const auto& [ratio, delay] : cases) {
    // Each row starts from an empty store; otherwise the first row's stored variant would be kept
    // and the second row's weights never used.
    PlayerPrefs::Use(nullptr);
    Run({AbTest("Other", {1}), AbTest("Ads", ratio)}, true);
    runner->Step(); // start handlers
    EXPECT_EQ(Pool::Get<Game>()->timeDelayFullAds, delay);
    ASSERT_TRUE(controller->Dropdown());
    EXPECT_EQ(controller->Dropdown()->buttonText, "Ads");
    EXPECT_EQ(controller->Dropdown()->options, (std::vector<std::string>{"Ads_v1", "Ads_v2", "Ads_v3"}));
    EXPECT_EQ(controller->Dropdown()->value, hub().ABTest()->GetValue("Ads", 0));
  }
}

TEST_F(ABTestHub, ChoosingAVariantAppliesStoresAndAnnouncesIt) {
  Run({AbTest("Ads", {0, 1})}, true);
  runner->Step();
  // The weights {0, 1} force index 1, so the interval starts at 60 and the choice of variant 0
  // below makes a visible change.
  EXPECT_EQ(Pool::Get<Game>()->timeDelayFullAds, 60.0f);
  controller->ChooseVariant(0);
  EXPECT_EQ(Pool::Get<Game>()->timeDelayFullAds, 30.0f);
  // The default passed here is 1, so the 0 must come from the stored choice.
  EXPECT_EQ(hub().ABTest()->GetValue("Ads", 1), 0);
  EXPECT_EQ(OnDisk("Ads"), Engine::PrefValue(0));
  EXPECT_EQ(controller->Dropdown()->value, 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), EventList::GamePlay::RESET_CONFIG), 1);
}

TEST_F(ABTestHub, WithoutTestsTheControllerLeavesTheIntervalAndOffersNothing) {
  // 45 is neither of the intervals that a variant sets, so any write by the controller's start
  // would show.
  Pool::Get<Game>()->timeDelayFullAds = 45;
  Run({}, true);
  runner->Step();
  EXPECT_EQ(Pool::Get<Game>()->timeDelayFullAds, 45.0f);
  EXPECT_FALSE(controller->Dropdown());
}

} // namespace

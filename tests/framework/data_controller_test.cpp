// The data controller under the persistent container, before the hub: the
// records it publishes, the player record across restarts (saved on pause and
// quit, not on resume, lost by a kill), the reset flag, a second wake-up in
// one run, its start-up lines, and a game's own record kept beside the player
// record with its version.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Framework/DataController.h"
#include "Framework/Pool.h"
#include "Services/ServicesController.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vexa::PlayerSecret;
using Vexa::Pool;
using VexaTest::ServicesScene;
using VexaTest::ServicesSceneOptions;
using VexaTest::ServicesSceneParts;

namespace {

// A game's own record, as a game declares one.
struct TapRecord {
  // A record starts with version 0, yet the stored text tested further down reads "version":2, so
  // the stamp comes from kVersion and not from the member's default.
  static constexpr int kVersion = 2;
  int version = 0;
  int taps = 0;
  // These names become the keys of the stored JSON, in this order; the exact text
  // {"version":2,"taps":4} compared below depends on both.
  static void DescribeFields(Engine::FieldList<TapRecord>& f) {
    f.Add("version", &TapRecord::version);
    f.Add("taps", &TapRecord::taps);
  }
};

class DataControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    VexaTest::InstallSettings();
    dir = VexaTest::MakeTempDir("data");
    // Opens the store in dir, so the folder has to be made first. No runner exists yet, and Stop
    // does nothing then.
    Restart();
  }
  void TearDown() override {
    // The run ends before the store is taken away from under it.
    Stop();
    PlayerPrefs::Use(nullptr);
  }

  // A new process: the store as last saved, fresh records.
  void Restart() {
    // Neither a pause nor a quit is sent to the old run, so whatever was changed only in memory is
    // lost. That is how the tests play a kill.
    Stop();
    PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir));
    // Only these two records are renewed. A TapRecord stays in the Pool across a restart unless
    // the test sets a fresh one.
    Pool::Set(std::make_shared<PlayerSecret>());
    Pool::Set(std::make_shared<Vexa::Game>());
  }
  void Stop() {
    if (runner) runner->Step(); // ends the scene load's instance check
    runner.reset();
  }
  void Run() {
    runner = std::make_unique<Runner>();
    ServicesSceneOptions options;
    options.withDataController = true;
    // The builder refers to the local options, so it must run before this method returns.
    // LoadScene builds the scene within the call, which is also why callers can use parts straight
    // after Run.
    runner->SetBuildList({{"game", [&](Scene& scene) {
                             ServicesScene(journal, parts, options)(scene);
                             // Registered while the scene is still being built, so the wake-up
                             // that follows already loads the stored taps.
                             if (keepTapRecord) parts.data->m_GameRecord.Keep<TapRecord>("TapCounter");
                           }}});
    runner->LoadScene(0);
  }
  // The player record on disk, through a store of its own.
  std::shared_ptr<PlayerSecret> Stored() {
    // Looking at the store costs a restart: unsaved changes are gone afterwards, and the Pool and
    // parts belong to the new run. The result is null when no player record was ever saved.
    Restart();
    Run();
    return parts.hub->DataSecure()->GetObject("PlayerData", std::shared_ptr<PlayerSecret>());
  }

  std::string dir;
  bool keepTapRecord = false;
  VexaTest::Journal journal;
  ServicesSceneParts parts;
  std::unique_ptr<Runner> runner;
};

TEST_F(DataControllerTest, FirstRunPublishesADefaultRecordStampedWithTheVersion) {
  ScopedLogCapture capture;
  auto config = std::make_shared<Vexa::GameConfig>();
  config->emptyConfig = std::make_shared<Vexa::_EmptyConfig>();
  config->emptyConfig->configData = 7;
  runner = std::make_unique<Runner>();
  ServicesSceneOptions options;
  options.withDataController = true;
  runner->SetBuildList({{"game", [&](Scene& scene) {
                           ServicesScene(journal, parts, options)(scene);
                           // Set after ServicesScene has filled parts.data and before the wake-up
                           // publishes it, which is why this test builds its scene itself instead
                           // of calling Run.
                           parts.data->m_GameConfig = config;
                         }}});
  runner->LoadScene(0);
  const auto player = Pool::Get<PlayerSecret>();
  EXPECT_EQ(player->level, 0);
  EXPECT_EQ(player->lastVersion, Application::Version());
  EXPECT_EQ(Pool::Get<Vexa::GameConfig>(), config);
  EXPECT_EQ(parts.data->m_GameData, Pool::Get<Vexa::Game>());
  EXPECT_TRUE(capture->Contains("Application.version " + std::string(Application::Version())));
  // The default record lives in the Pool only; loading the scene does not write it to the store.
  EXPECT_FALSE(parts.hub->DataSecure()->HasKey("PlayerData"));
  runner->Step();
  EXPECT_TRUE(capture->Contains("event none"));
  EXPECT_TRUE(capture->Contains("emptyConfig : 7"));
}

TEST_F(DataControllerTest, TheLevelSurvivesPauseAndQuitButNotAKill) {
  Run();
  runner->Step();
  Pool::Get<PlayerSecret>()->level = 3;
  runner->Pause(false);
  EXPECT_FALSE(Stored()); // resuming saves nothing

  Pool::Get<PlayerSecret>()->level = 4;
  runner->Pause(true);
  ASSERT_TRUE(Stored());
  EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 4); // loaded by the restarted run

  Pool::Get<PlayerSecret>()->level = 5;
  runner->Quit();
  EXPECT_EQ(Stored()->level, 5);

  // Level 6 is only in memory when Stored restarts the run, so the 5 written by the quit is what
  // comes back.
  Pool::Get<PlayerSecret>()->level = 6; // killed: no pause, no quit
  EXPECT_EQ(Stored()->level, 5);
  EXPECT_EQ(Stored()->lastVersion, Application::Version());
}

TEST_F(DataControllerTest, AfterTheResetNothingIsWrittenBackAtQuit) {
  Run();
  runner->Step();
  Pool::Get<PlayerSecret>()->level = 9;
  // Puts level 9 on disk first, so that the deletion has something to remove.
  runner->Pause(true);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  // The Pool still holds level 9, and a quit normally saves it; the flag is what keeps the emptied
  // store empty.
  Pool::Get<Vexa::Game>()->isDebugReset = true;
  runner->Quit();
  Restart();
  Run();
  EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 0);
  EXPECT_FALSE(parts.hub->DataSecure()->HasKey("PlayerData"));
  EXPECT_FALSE(parts.hub->DataSecure()->HasKey("ServiceData"));
}

TEST_F(DataControllerTest, ASecondWakeUpInOneRunKeepsTheProgress) {
  ServicesSceneParts second;
  ServicesSceneOptions sceneOnly;
  sceneOnly.withContainer = false;
  ServicesSceneOptions first;
  first.withDataController = true;
  runner = std::make_unique<Runner>();
  runner->SetBuildList({{"first", ServicesScene(journal, parts, first)},
                        {"second", ServicesScene(journal, second, sceneOnly)}});
  runner->LoadScene(0);
  runner->Step();
  Pool::Get<PlayerSecret>()->level = 2; // won since the last save
  // The scene changes at the end of a frame, hence the step. The second scene has no container of
  // its own, so the first one's hub goes on serving.
  runner->world().LoadScene(1);
  runner->Step();
  ASSERT_TRUE(second.probe);
  EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 2);
  // No pause or quit has happened, so the scene change itself stored level 2. Reading the record
  // again at the second wake-up therefore cannot bring back an older level.
  EXPECT_EQ(parts.hub->DataSecure()->GetObject("PlayerData", std::shared_ptr<PlayerSecret>())->level, 2);
}

TEST_F(DataControllerTest, TheGamesOwnRecordIsStoredBesideThePlayerRecordWithItsVersion) {
  keepTapRecord = true;
  Run();
  runner->Step();
  EXPECT_EQ(Vexa::_BaseController::GameRecord<TapRecord>()->taps, 0);
  Vexa::_BaseController::GameRecord<TapRecord>()->taps = 4;
  Pool::Get<PlayerSecret>()->gold = 1;
  runner->Quit();
  Restart();
  // Restart leaves the old record with its 4 taps in the Pool; with a fresh one set, the 4 found
  // below can only come from the store.
  Pool::Set(std::make_shared<TapRecord>());
  Run();
  EXPECT_EQ(Pool::Get<TapRecord>()->taps, 4);
  EXPECT_EQ(Pool::Get<PlayerSecret>()->gold, 1);
  EXPECT_EQ(parts.hub->DataSecure()->GetString("TapCounter", ""), "{\"version\":2,\"taps\":4}");

  // A record written by a newer build is left as it is.
  ScopedLogCapture capture;
  parts.hub->DataSecure()->SetString("TapCounter", "{\"version\":3,\"taps\":9}");
  parts.hub->DataSecure()->Save();
  Restart();
  Run();
  runner->Step();
  // This time the Pool still held 4 taps, so the 0 shows that the wake-up put a default record in
  // place of it and did not take the stored 9.
  EXPECT_EQ(Pool::Get<TapRecord>()->taps, 0);
  EXPECT_TRUE(capture->Contains("DataController: the stored record \"TapCounter\" is version 3, newer than "
                                "this game's 2; it is kept as stored and not saved over"));
  runner->Quit();
  EXPECT_EQ(parts.hub->DataSecure()->GetString("TapCounter", ""), "{\"version\":3,\"taps\":9}");
}

TEST_F(DataControllerTest, AnUndecodableStoredRecordReadsAsTheDefault) {
  Run();
  runner->Step();
  // Valid JSON, but with text where level is a number. After the restart the whole record falls
  // back to its default and the run still starts.
  parts.hub->DataSecure()->SetString("PlayerData", "{\"level\":\"three\"}");
  parts.hub->DataSecure()->Save();
  Restart();
  Run();
  EXPECT_EQ(Pool::Get<PlayerSecret>()->level, 0);
}

} // namespace

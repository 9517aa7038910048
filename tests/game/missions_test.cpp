// The game's daily missions in the game scene with the services hub and the
// data controller over a SQLite store, on a manual wall clock: progress from
// planted lines and won levels, the panel opened from its corner button,
// presses on it planting nothing, a claim paid in gold and kept through a
// crash, a tap outside closing it, DAILY opening it on a lost level (whose
// tap-anywhere retry lies under the HUD), the day change at 04:00, and the cheat
// panel's mission entries; a quit whose save fails at any write keeping the
// player record and the missions together.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/WallClock.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Framework/DataController.h"
#include "Framework/Game.h"
#include "Game/Hud/FeedbackController.h"
#include "Game/Missions/GameMissions.h"
#include "Game/Missions/MissionsController.h"
#include "Modules/CheatCode.h"
#include "Modules/ModuleController.h"
#include "Services/ServicesController.h"

#include <sqlite3.h>

#include <filesystem>
#include "support/FaultVfs.h"
#include "support/GameSceneFixture.h"
#include "support/GameServices.h"
#include "support/SdkHarness.h"
#include "support/ServiceTestSupport.h"


using namespace Engine;
using Vexa::MissionsController;
namespace Missions = Vexa::GameMissions;

namespace {

// Missions are played through the real scene with scripted taps, and read back from the
// controller, the panel's widgets and the store. The folder and the manual clock live as long as
// the test, while Start replaces the runner, the input and the opened store. A second Start in one
// test therefore shows what was really saved, after a quit or a crash. Taps are queued on the
// input source and Play steps frames until they are used up. Local turns a local date and time
// into the clock's value and needs a text that ParseIso accepts.
DateTime Local(const char* civil) { return WallClock::LocalAt(DateTime::ParseIso(civil)->Ticks()); }


class GameMissionsTest : public ::testing::Test {
protected:
  // The clock and the pooled Game go in before Start, because Start already loads the scene and
  // runs its first frame. Start does not replace that Game, so it carries over when a test starts
  // a second run.
  void SetUp() override {
    VexaTest::InstallSettings();
    dir = VexaTest::MakeTempDir("game-missions");
    WallClock::Use(clock);
    Vexa::Pool::Set(std::make_shared<Vexa::Game>());
    Start();
  }
  void TearDown() override {
    if (runner) runner->Step();
    // The runner goes first, so the scene is torn down while its store and clock are still
    // installed.
    runner.reset();
    PlayerPrefs::Use(nullptr);
    WallClock::Use(nullptr);
  }

  // A new run of the game over the store as last saved.
  void Start() {
    if (runner) runner->Step();
    runner.reset();
    PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir));
    Random::InitState(5);
    runner = std::make_unique<Runner>();
    input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(input);
    runner->SetBuildList({Vexa::GameScene(VexaTest::SourceDir() + "/assets/GameConfig.json", VexaTest::AddGameServices)});
    runner->LoadScene(0);
    runner->Step();
    game = Controllers::Get<Vexa::GameController>();
    missions = Controllers::Get<MissionsController>();
    ASSERT_NE(missions, nullptr);
    ASSERT_NE(missions->Missions(), nullptr);
  }

  // Steps until the script is used up, then once more so that the effects of its last event are in
  // place before the test reads them.
  void Play() {
    while (!input->Finished()) runner->Step();
    runner->Step();
  }
  // Middle of the object's rectangle on screen: x 100 and width 40 give 120. The object must have
  // a RectTransform.
  static Vec2 Centre(const GameObject& object) {
    const Rect r = object.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Tap(Vec2 point) {
    input->Press(point).Release();
    Play();
  }
  void Tap(const Ref<Button>& button) { Tap(Centre(button->gameObject())); }
  Vec2 Screen(Vec3 world) const {
    const Vec3 s = Vexa::_BaseController::GamePlay()->mainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // One line planted, then Drop, with the object held so the level is won.
  void WinWithOneLine() {
    input->Press(Screen({-1, 0, -1})).MoveTo(Screen({1, 0, 1})).Hold(2).Release();
    Play();
    Tap(game->m_ButtonDrop);
    runner->StepSeconds(1.6);
    // Made kinematic, the object no longer falls, so it cannot reach the floor during the 3.1
    // seconds that follow.
    game->m_ObjectDrop->SetKinematic(true);
    runner->StepSeconds(3.1);
    // GameOver is also the state after a loss, so this shows only that the level ended; the win
    // itself shows in the WinLevels count.
    ASSERT_EQ(game->GameState, Vexa::GameState::GameOver);
  }
  int Value(std::string_view name) { return missions->Missions()->GetValue(name); }
  // The reference points into the controller's own rows, so it must not be used after Start or a
  // runner reset. An unknown name throws.
  const Vexa::MissionRow& Row(std::string_view name) {
    for (const auto& row : missions->m_Rows)
      if (row.keyName == name) return row;
    throw std::out_of_range("no row");
  }

  std::string dir;
  // Starts at 10:00, which is 18 hours before the next reset at 04:00. It moves only when a test
  // sets it.
  std::shared_ptr<ManualClockSource> clock = std::make_shared<ManualClockSource>(Local("2024-03-05T10:00:00"));
  VexaTest::ScopedSdks sdks;
  std::unique_ptr<Runner> runner;
  std::shared_ptr<ScriptedInputSource> input;
  // Both point into the current runner's scene; Start looks them up again, and copies taken before
  // it are dead.
  Vexa::GameController* game = nullptr;
  MissionsController* missions = nullptr;
};

TEST_F(GameMissionsTest, PlantedLinesAndWonLevelsRaiseProgressSavedAtQuit) {
  EXPECT_EQ(missions->MissionNames(),
            (std::vector<std::string>{"WinLevels", "PlantLines", "WinWithOneLine"}));
  EXPECT_FALSE(missions->m_Badge->activeSelf());
  WinWithOneLine();
  EXPECT_EQ(Value(Missions::PLANT_LINES), 1);
  EXPECT_EQ(Value(Missions::WIN_LEVELS), 1);
  EXPECT_EQ(Value(Missions::WIN_WITH_ONE_LINE), 1);
  EXPECT_TRUE(missions->m_Badge->activeSelf()); // a reward waits
  runner->Quit();
  Start();
  EXPECT_EQ(Value(Missions::WIN_LEVELS), 1);
  EXPECT_EQ(Value(Missions::PLANT_LINES), 1);
  EXPECT_TRUE(missions->m_Badge->activeSelf());
  // The whole text is compared, so key order and field names matter as well as values. IsDone is
  // no sign of a waiting reward: WinWithOneLine stands at 1 of 1 and lights the badge while the
  // flag is still false.
  EXPECT_EQ(Vexa::_BaseController::Services()->DataSecure()->GetString(Missions::SAVE_KEY, ""),
            R"({"WinLevels":{"KeyName":"WinLevels","Value":1,"IsClaimed":false,"IsDone":false},)"
            R"("PlantLines":{"KeyName":"PlantLines","Value":1,"IsClaimed":false,"IsDone":false},)"
            R"("WinWithOneLine":{"KeyName":"WinWithOneLine","Value":1,"IsClaimed":false,"IsDone":false}})");
}

TEST_F(GameMissionsTest, ThePanelListsTheMissionsAndAClaimPaysGoldKeptThroughACrash) {
  missions->AddProgress(Missions::WIN_LEVELS, 3);
  missions->AddProgress(Missions::PLANT_LINES, 4);
  Tap(missions->m_ButtonOpen);
  ASSERT_TRUE(missions->IsPanelOpen());
  const Vexa::MissionRow& win = Row(Missions::WIN_LEVELS);
  EXPECT_EQ(win.title->text(), "Win 3 levels");
  EXPECT_EQ(win.progress->text(), "3/3");
  EXPECT_EQ(win.reward->text(), "+50 gold");
  EXPECT_TRUE(win.claim->gameObject().activeSelf());
  const Vexa::MissionRow& lines = Row(Missions::PLANT_LINES);
  EXPECT_EQ(lines.title->text(), "Plant 10 rope lines");
  EXPECT_EQ(lines.progress->text(), "4/10");
  EXPECT_FLOAT_EQ(lines.bar->fillAmount(), 0.4f);
  EXPECT_FALSE(lines.claim->gameObject().activeSelf());
  EXPECT_EQ(missions->m_TextGold->text(), "Gold: 0");
  EXPECT_EQ(missions->m_TextCountdown->text(), "18h 0m");

  // A press on the card over the floor, even held and dragged, plants nothing.
  const Vec2 card = Centre(missions->m_Panel->transform().Find("SafeArea")->Find("Card")->gameObject());
  input->Press(card).MoveTo(card + Vec2{30, 0}).Hold(3).Release();
  Play();
  EXPECT_TRUE(missions->IsPanelOpen());
  EXPECT_EQ(game->m_CurrentCountLine, 0);

  Tap(win.claim);
  EXPECT_EQ(Vexa::_BaseController::PlayerData()->gold, 50);
  EXPECT_FALSE(win.claim->gameObject().activeSelf());
  EXPECT_TRUE(win.claimed->activeSelf());
  EXPECT_EQ(missions->m_TextGold->text(), "Gold: 50");
  EXPECT_FALSE(missions->m_Badge->activeSelf());
  // The gold flies from the claim to the counter, which pops when it lands.
  auto* feedback = Controllers::Get<Vexa::FeedbackController>();
  ASSERT_NE(feedback, nullptr);
  EXPECT_TRUE(feedback->m_Coin->gameObject().activeSelf());
  runner->StepSeconds(0.7);
  EXPECT_FALSE(feedback->m_Coin->gameObject().activeSelf());
  EXPECT_GT(missions->m_TextGold->transform().localScale().x, 1.0f);
  runner->StepSeconds(0.3);
  EXPECT_EQ(missions->m_TextGold->transform().localScale().x, 1.0f);
  missions->Claim(Missions::WIN_LEVELS); // a second claim pays nothing
  missions->Claim(Missions::PLANT_LINES); // nor does an unfinished mission
  EXPECT_EQ(Vexa::_BaseController::PlayerData()->gold, 50);

  runner.reset(); // a crash: no pause, no quit
  Start();
  EXPECT_EQ(Vexa::_BaseController::PlayerData()->gold, 50);
  EXPECT_TRUE(missions->Missions()->IsClaimedReward(Missions::WIN_LEVELS));
  EXPECT_EQ(Value(Missions::PLANT_LINES), 4); // saved with the claim
}

TEST_F(GameMissionsTest, ATapOutsideTheCardClosesThePanelAndPressesNothingBehind) {
  Tap(missions->m_ButtonOpen);
  ASSERT_TRUE(missions->IsPanelOpen());
  Tap(game->m_ButtonDrop); // the dimmed screen lies over the Drop button
  EXPECT_FALSE(missions->IsPanelOpen());
  EXPECT_EQ(game->GameState, Vexa::GameState::Playing);
}

// After a loss a tap anywhere tries again, but DAILY still opens the missions.
TEST_F(GameMissionsTest, DailyStillOpensThePanelAfterALoss) {
  Tap(game->m_ButtonDrop); // nothing under the object
  runner->StepSeconds(5);
  ASSERT_EQ(game->GameState, Vexa::GameState::GameOver);
  ASSERT_TRUE(game->m_TryAgainObj->activeSelf());
  Tap(missions->m_ButtonOpen);
  EXPECT_TRUE(missions->IsPanelOpen());
  EXPECT_EQ(game->GameState, Vexa::GameState::GameOver); // the loss stays on screen behind it
}

TEST_F(GameMissionsTest, TheMissionsResetAtFourInTheMorning) {
  missions->AddProgress(Missions::WIN_WITH_ONE_LINE, 1);
  Tap(missions->m_ButtonOpen);
  ASSERT_TRUE(missions->m_Badge->activeSelf());
  clock->Set(Local("2024-03-06T03:59:59"));
  // Stepping does not move the manual clock, so after these frames it still reads 03:59:59 and one
  // second is left.
  runner->StepSeconds(1.1);
  EXPECT_EQ(missions->m_TextCountdown->text(), "0m 1s");
  EXPECT_EQ(Row(Missions::WIN_WITH_ONE_LINE).progress->text(), "1/1");
  // The reset hour itself already belongs to the new day.
  clock->Set(Local("2024-03-06T04:00:00"));
  runner->StepSeconds(1.1);
  EXPECT_EQ(Row(Missions::WIN_WITH_ONE_LINE).progress->text(), "0/1");
  EXPECT_FALSE(missions->m_Badge->activeSelf());
  // A full day remains again. The text shows two units chosen by the time left: days and hours
  // here, hours and minutes at 18h, minutes and seconds near the end.
  EXPECT_EQ(missions->m_TextCountdown->text(), "1d 0h");
}

TEST_F(GameMissionsTest, CheatPanelEntriesRaiseAndResetTheMissions) {
  _VexaModules::CheatCode* panel = _VexaModules::ModuleController::cheatCode.Get();
  ASSERT_NE(panel, nullptr);
  // Runs the entry's action directly, without the panel's buttons. A missing label fails the test
  // and leaves the lambda before the entry is used.
  const auto click = [panel](const char* label) {
    const auto entry = panel->GetCheatCodeParam(label);
    ASSERT_NE(entry, nullptr) << label;
    entry->action(*entry);
  };
  click("Mission +1 WinLevels");
  click("Mission +1 WinLevels");
  click("Mission +1 PlantLines");
  click("Mission +1 WinWithOneLine");
  EXPECT_EQ(Value(Missions::WIN_LEVELS), 2);
  EXPECT_EQ(Value(Missions::PLANT_LINES), 1);
  // WinLevels at 2 of 3 and PlantLines at 1 of 10 are unfinished, so the badge comes from
  // WinWithOneLine.
  EXPECT_TRUE(missions->m_Badge->activeSelf());
  missions->Claim(Missions::WIN_WITH_ONE_LINE);
  // One mission is claimed by now, so the reset has to clear claims as well as counts.
  click("Mission Reset");
  EXPECT_EQ(Value(Missions::WIN_LEVELS), 0);
  EXPECT_FALSE(missions->Missions()->IsClaimedReward(Missions::WIN_WITH_ONE_LINE));
  EXPECT_FALSE(missions->m_Badge->activeSelf());
}

} // namespace

// The quit's save hitting a full disk at its Nth write, for every N it makes:
// the won level (the player record) and the mission progress are stored
// together or not at all, and the run knows which.
TEST_F(GameMissionsTest, AQuitFailingAtAnyWriteStoresTheLevelAndTheMissionsTogether) {
  runner->Quit();
  runner.reset();
  // Each run from the store alone (an empty store falls back to the pool's record).
  auto startFromStore = [this] {
    Vexa::Pool::Set(std::make_shared<Vexa::PlayerSecret>());
    Start();
  };
  for (int n = 1;; ++n) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    bool failed = false;
    {
      VexaTest::FaultVfs vfs; // under the store from its opening on
      startFromStore();
      WinWithOneLine();
      vfs.FailWritesFrom(n, SQLITE_FULL);
      ScopedLogCapture capture;
      runner->Quit();
      failed = PlayerPrefs::LastSaveFailed();
      runner.reset();
      PlayerPrefs::Use(nullptr);
    }
    startFromStore();
    const int level = Vexa::_BaseController::PlayerData()->level;
    EXPECT_EQ(level, failed ? 0 : 1) << "write " << n;
    EXPECT_EQ(Value(Missions::WIN_LEVELS), level) << "write " << n << ": the save was split";
    EXPECT_EQ(Value(Missions::PLANT_LINES), level) << "write " << n;
    if (!failed || ::testing::Test::HasFailure()) break;
  }
}

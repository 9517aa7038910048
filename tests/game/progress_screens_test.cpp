// Stars, the level map, the settings and the shop in the game scene with its
// services hub and consent panel, over a store on disk that each Start opens
// as a new run would: presses go through the real input path (scripted
// presses at the buttons' screen points).
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/DataController.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Game/Autoplay/LinePlanner.h"
#include "Game/GameController.h"
#include "Game/Progress/LevelMapController.h"
#include "Game/Progress/ProgressController.h"
#include "Game/Progress/Stars.h"
#include "Game/Scene/GameScene.h"
#include "Game/Screens/SettingsController.h"
#include "Game/Screens/ShopController.h"
#include "Services/Consent/ConsentController.h"
#include "Services/Consent/ConsentMock.h"
#include "Services/Consent/ConsentScreen.h"
#include "support/GameServices.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace Vexa;

// Meeting or beating the target gives three stars, one line over gives two, and anything further
// over gives one: 4 lines for a target of 3 is one over, so 2 stars, while 5 lines for 1 still
// gives 1.
TEST(Stars, ComeFromTheLinesAgainstTheLevelsTarget) {
  struct Case {
    int lines, target, stars;
  };
  for (const Case c : {Case{1, 1, 3}, Case{2, 1, 2}, Case{3, 1, 1}, Case{5, 1, 1}, Case{2, 3, 3}, Case{4, 3, 2}})
    EXPECT_EQ(Stars::ForLines(c.lines, c.target), c.stars) << c.lines << " lines for " << c.target;
  GameConfig config;
  // Only entry 1 holds a usable target here; the zero in entry 2 and the absent entry 7 both fall
  // back to the default. Levels 46 and -44 each lie 45 away from 1, so both must land on entry 1
  // and read 3.
  config.starLines = {1, 3, 0};
  EXPECT_EQ(Stars::Target(config, 1), 3);
  EXPECT_EQ(Stars::Target(config, 46), 3);                    // object 1 again
  EXPECT_EQ(Stars::Target(config, 2), Stars::kDefaultTarget); // not a target
  EXPECT_EQ(Stars::Target(config, 7), Stars::kDefaultTarget); // no entry
  EXPECT_EQ(Stars::Target(config, -44), 3);                   // the object index of a negative level
}

// Each test drives one or more runs of the game over a single store folder. Start ends the run
// before it, so a test checks persistence by calling Start again and reading the record the new
// run loaded.
class ProgressScreens : public ::testing::Test {
protected:
  void SetUp() override {
    VexaTest::InstallSettings();
    dir = VexaTest::MakeTempDir("progress");
    Start([](PlayerSecret&) {});
  }
  // Stop comes first because its quit saves through PlayerPrefs, which must still have the store
  // behind it. The shared input source, prefs and application state are cleared afterwards so that
  // the next test inherits none of them.
  void TearDown() override {
    Stop();
    Engine::Input::SetSource(nullptr);
    Engine::PlayerPrefs::Use(nullptr);
    Engine::Application::Reset();
  }

  // A new run on the store as last saved; `prepare` edits the loaded record.
  template <class F> void Start(F prepare) {
    // The old run must save and go before the folder is opened again, or the new run would load a
    // record older than the last one's end. If the test has already reset the runner, this does
    // nothing and nothing is saved.
    Stop();
    Engine::Application::Reset();
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(dir));
    // Written at every start, so each run begins with consent given, even after a test has
    // declined it.
    Engine::PlayerPrefs::SetInt(ConsentMock::IS_ACCEPT_CONSENT, 1);
    // Fresh objects replace those of the previous run in the pool, so values a test finds after a
    // restart come from the store and not from leftover memory.
    Pool::Set(std::make_shared<PlayerSecret>());
    Pool::Set(std::make_shared<Vexa::Game>());
    Engine::Random::InitState(5);
    runner = std::make_unique<Engine::Runner>();
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
    runner->SetBuildList(
        {GameScene(VexaTest::SourceDir() + "/assets/GameConfig.json",
                   [](Engine::Transform& controllers, std::shared_ptr<GameConfig> config) {
                     VexaTest::AddGameServices(controllers, std::move(config));
                     BuildConsentScreen();
                   })});
    runner->LoadScene(0);
    runner->Step();
    // The first frame has already run, so whatever the scene did with the record in it used the
    // stored values. The edit is made in memory and reaches the disk with the next save, at the
    // latest the one in Stop.
    prepare(*_BaseController::PlayerData());
    // These pointers belong to the scene just loaded, so they are fetched again on every Start and
    // must not be kept across one.
    game = Controllers::Get<GameController>();
    map = Controllers::Get<LevelMapController>();
    settings = Controllers::Get<SettingsController>();
    shop = Controllers::Get<ShopController>();
    progress = Controllers::Get<ProgressController>();
    ASSERT_TRUE(game && map && settings && shop && progress);
    ASSERT_EQ(game->GameState, GameState::Playing);
  }
  // Quit has to precede the reset: destroying the runner alone drops the run without a save, which
  // a test can use on purpose to imitate a killed process.
  void Stop() {
    if (!runner) return;
    runner->Quit(); // saves, as closing the game does
    runner.reset();
  }
  // Runs one frame at a time until the script is used up, then one more so that the last event can
  // take effect before the test looks.
  void Play() {
    while (!input->Finished()) runner->Step();
    runner->Step();
  }
  Engine::Vec2 Screen(Engine::Vec3 world) const {
    const Engine::Vec3 s = _BaseController::GamePlay()->mainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The press goes to a screen point and not to the button itself, so a hidden button would let it
  // fall on whatever else is there; hence the check first. The ASSERT macros return from the
  // function, so helpers using them must return void.
  void Tap(const Engine::Ref<Engine::Button>& button) {
    ASSERT_TRUE(button && button->gameObject().activeInHierarchy()) << "a hidden button";
    input->Press(button->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().center()).Release();
    Play();
  }
  // The crate of level 1 won with the solver's two lines under it, and
  // `extra` more lines planted far from it.
  void WinWithTwoLinesAnd(int extra) {
    // The plan is centred on where the object actually hangs, so the two lines end up beneath it.
    const Engine::Vec3 at = game->m_ObjectDrop->transform().position();
    Footprint crate;
    crate.centerX = at.x;
    crate.centerZ = at.z;
    Layout lines = LinePlanner::Plan(crate, 2, 0);
    // Extra lines are one unit long and one unit apart in z: the first runs from (-4.2, 0, 5) to
    // (-3.2, 0, 5), the next lies at z = 4. They raise the line count without helping to hold the
    // crate.
    for (int i = 0; i < extra; ++i) lines.push_back({{-4.2f, 0, 5.0f - i}, {-3.2f, 0, 5.0f - i}});
    for (const PlannedLine& line : lines) {
      const Engine::Vec2 a = Screen(line.from), b = Screen(line.to);
      input->Press(a);
      // The drag moves in 40 equal steps, and the last, 40/40, lands exactly on the line's end.
      // All the lines are queued here and played together by the one Play below.
      for (int i = 1; i <= 40; ++i) input->MoveTo(a + (b - a) * (static_cast<float>(i) / 40.0f));
      input->Hold(3).Release();
    }
    Play();
    // The stars depend on this count, so a drag that failed to plant its line must stop here and
    // not show up later as a wrong star result.
    ASSERT_EQ(game->m_CurrentCountLine, 2 + extra);
    Tap(game->m_ButtonDrop);
    runner->StepSeconds(5);
    ASSERT_EQ(game->GameState, GameState::GameOver);
    // GameOver is the state after a loss as well; the next-level object being shown is what tells
    // a win.
    ASSERT_TRUE(game->m_NextObj->activeSelf());
  }
  // The player record as saved text, which lets a test check that something was stored while the
  // run is still going.
  std::string Stored() {
    return _BaseController::Services()->DataSecure()->GetString(DataController::PLAYER_DATA_KEY, "");
  }

  std::string dir;
  std::unique_ptr<Engine::Runner> runner;
  std::shared_ptr<Engine::ScriptedInputSource> input;
  GameController* game = nullptr;
  LevelMapController* map = nullptr;
  SettingsController* settings = nullptr;
  ShopController* shop = nullptr;
  ProgressController* progress = nullptr;
};

TEST_F(ProgressScreens, AWinShowsItsStarsAndTheBestPerLevelOutlivesARestart) {
  // Level 1 asks for two lines: three give two stars, and a better earlier
  // result stays the best.
  ASSERT_EQ(Stars::Target(*_BaseController::Config(), 0), 2);
  // Three lines against a target of two is one over, so two stars.
  WinWithTwoLinesAnd(1);
  EXPECT_EQ(progress->LastStars(), 2);
  int lit = 0;
  // A star counts as lit when its colour is both strongly green and nearly opaque.
  for (const auto& star : progress->m_BannerStars) lit += star->color().g > 0.5f && star->color().a > 0.9f;
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(_BaseController::PlayerData()->stars, std::vector<int>{2});
  // The win moved the player on to the next level, so the level is set back to 0 to play the same
  // one again, now with a planted best of 3.
  Start([](PlayerSecret& player) {
    player.stars = {3};
    player.level = 0;
  });
  WinWithTwoLinesAnd(1);
  EXPECT_EQ(_BaseController::PlayerData()->stars, std::vector<int>{3});
  Start([](PlayerSecret& player) { player.level = 0; });
  // Two lines meet the target exactly, which earns the full three stars.
  WinWithTwoLinesAnd(0);
  EXPECT_EQ(progress->LastStars(), 3);
  Start([](PlayerSecret&) {});
  EXPECT_EQ(_BaseController::PlayerData()->stars, std::vector<int>{3});
  // Winning level 0 three times leaves the reached level at 1: replays do not add up.
  EXPECT_EQ(_BaseController::PlayerData()->reachedLevel, 1);
}

TEST_F(ProgressScreens, ARecordStoredBeforeStarsLoadsWithItsProgress) {
  _BaseController::Services()->DataSecure()->SetString(DataController::PLAYER_DATA_KEY,
                                                       R"({"lastVersion":"0.1.0","isNoAds":true,"gold":40,"level":6})");
  // Saved explicitly, because the run is dropped next without a quit.
  _BaseController::Services()->DataSecure()->Save();
  // With the runner gone, Stop inside Start returns at once; otherwise its quit would save the
  // loaded record over the one just written.
  runner.reset(); // gone without saving, as a killed process
  Start([](PlayerSecret&) {});
  const PlayerSecret& player = *_BaseController::PlayerData();
  EXPECT_EQ(player.level, 6);
  EXPECT_EQ(player.gold, 40);
  EXPECT_TRUE(player.isNoAds);
  EXPECT_TRUE(player.stars.empty());
  EXPECT_TRUE(player.soundOn && player.musicOn);
  EXPECT_EQ(player.recordVersion, PlayerSecret::kRecordVersion);
  // The old record has no reached level, so it is taken from the level, 6.
  EXPECT_EQ(player.reachedLevel, 6);
  Tap(map->m_ButtonOpen);
  int shown = 0;
  for (const MapCell& cell : map->m_Cells) shown += cell.root->activeSelf();
  EXPECT_EQ(shown, 7); // six played without stars, and the next
}

TEST_F(ProgressScreens, TheMapPagesThroughReachedLevelsAndATapReplaysOne) {
  Start([](PlayerSecret& player) {
    // Levels are counted from 0 in the record and from 1 on the map, so 23 means level 24 is next.
    player.level = player.reachedLevel = 23;
    player.stars = {3, 1, 2};
  });
  Tap(map->m_ButtonOpen);
  ASSERT_TRUE(map->IsOpen());
  EXPECT_EQ(map->Page(), 1); // levels 21-40, with 24 the next
  EXPECT_EQ(map->m_TextPage->text(), "21-40");
  int shown = 0;
  for (const MapCell& cell : map->m_Cells) shown += cell.root->activeSelf();
  // Levels 21 to 24 only; later cells of the page stay hidden, and there is no following page to
  // turn to.
  EXPECT_EQ(shown, 4);
  EXPECT_FALSE(map->m_ButtonNextPage->gameObject().activeSelf());
  Tap(map->m_ButtonPrevious);
  EXPECT_EQ(map->Page(), 0);
  // Cell 1 of the first page is level 2, whose entry in {3, 1, 2} is one star.
  const MapCell& second = map->m_Cells[1];
  EXPECT_EQ(second.number->text(), "2");
  EXPECT_GT(second.stars[0]->color().a, 0.9f);  // one star
  EXPECT_LT(second.stars[1]->color().a, 0.5f);
  Tap(second.button);
  EXPECT_FALSE(map->IsOpen());
  EXPECT_EQ(_BaseController::PlayerData()->level, 1);
  // Replaying an early level changes the current level but keeps how far the player has got.
  EXPECT_EQ(_BaseController::PlayerData()->reachedLevel, 23);
  EXPECT_EQ(game->m_ObjectDrop->gameObject().GetName(), _BaseController::Config()->objectDrops[1]->GetName() + "(Clone)");
  // A tap beside the card closes the map without playing anything.
  Tap(map->m_ButtonOpen);
  input->Press({4, 4}).Release();
  Play();
  EXPECT_FALSE(map->IsOpen());
  EXPECT_EQ(_BaseController::PlayerData()->level, 1);
}

TEST_F(ProgressScreens, GoldBuysAMaterialThatTheNextLineWearsAndTheNextRunKeeps) {
  Start([](PlayerSecret& player) { player.gold = 100; });
  const int price = shop->Price(ShopKind::Pillar, 1);
  // The price must be above zero for the payment to show, and within the 100 gold for the purchase
  // to go through.
  ASSERT_GT(price, 0);
  ASSERT_LE(price, 100);
  Tap(shop->m_ButtonOpen);
  Tap(shop->m_PillarItems[1].button);
  EXPECT_EQ(_BaseController::PlayerData()->gold, 100 - price);
  EXPECT_EQ(_BaseController::Game()->pillarMat, 1);
  EXPECT_EQ(shop->m_PillarItems[1].price->text(), "IN USE");
  // Only the bought material is listed; the free one at index 0 is not.
  EXPECT_NE(Stored().find("\"pillarMatsOwned\":[1]"), std::string::npos); // saved at once
  // Too dear: nothing changes but the line that says so.
  const int last = static_cast<int>(shop->m_PillarItems.size()) - 1;
  // Makes sure the last item really costs more than the gold left, so the refusal below is for
  // lack of gold.
  ASSERT_GT(shop->Price(ShopKind::Pillar, last), 100 - price);
  Tap(shop->m_PillarItems[static_cast<std::size_t>(last)].button);
  EXPECT_EQ(_BaseController::PlayerData()->gold, 100 - price);
  EXPECT_EQ(_BaseController::Game()->pillarMat, 1);
  EXPECT_NE(shop->m_TextMessage->text().find("Not enough gold"), std::string::npos);
  Tap(shop->m_ButtonsClose[1]);
  input->Press(Screen({-1, 0, -1})).MoveTo(Screen({1, 0, -1})).Hold(2).Release();
  Play();
  ASSERT_EQ(game->m_ListLine.size(), 1u);
  const auto& wanted = _BaseController::Config()->pillarMats[1];
  EXPECT_EQ(game->m_ListLine[0]->m_PillarMesh1->material(), wanted);

  Start([](PlayerSecret&) {});
  // Start put a new Game in the pool, so the choice can only have come back from the stored
  // record.
  EXPECT_EQ(_BaseController::Game()->pillarMat, 1);
  EXPECT_EQ(_BaseController::PlayerData()->gold, 100 - price);
  // The free first material is owned from the start; choosing it costs nothing.
  Tap(shop->m_ButtonOpen);
  Tap(shop->m_PillarItems[0].button);
  EXPECT_EQ(_BaseController::Game()->pillarMat, 0);
  EXPECT_EQ(_BaseController::PlayerData()->gold, 100 - price);
}

TEST_F(ProgressScreens, SettingsAreStoredReadBackAndResetAsksFirst) {
  Start([](PlayerSecret& player) {
    player.level = player.reachedLevel = 4;
    player.stars = {3, 3};
    player.gold = 70;
  });
  Tap(settings->m_ButtonOpen);
  ASSERT_TRUE(settings->IsOpen());
  Tap(settings->m_Sound.button);
  Tap(settings->m_Vibration.button);
  EXPECT_EQ(settings->m_Sound.label->text(), "OFF");
  // Matches three neighbouring fields as one piece of text, so it also shows that music was left
  // alone, and it depends on the order in which the record writes them.
  EXPECT_NE(Stored().find("\"soundOn\":false,\"musicOn\":true,\"vibrationOn\":false"), std::string::npos);

  // Privacy: the consent panel again; declining forgets the consent.
  EXPECT_EQ(settings->m_TextPrivacy->text(), "Privacy: accepted");
  Tap(settings->m_ButtonPrivacy);
  auto* consent = runner->world().FindObjectOfType<ConsentController>(true);
  ASSERT_TRUE(consent && consent->IsAsking());
  Tap(consent->btnDecline);
  EXPECT_FALSE(consent->IsAsking());
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ConsentMock::IS_ACCEPT_CONSENT));
  EXPECT_EQ(settings->m_TextPrivacy->text(), "Privacy: declined");
  Tap(settings->m_ButtonPrivacy);
  Tap(consent->btnAccept);
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey(ConsentMock::IS_ACCEPT_CONSENT));
  EXPECT_EQ(settings->m_TextPrivacy->text(), "Privacy: accepted");

  // Reset asks first; keeping changes nothing, erasing forgets levels and stars only.
  Tap(settings->m_ButtonReset);
  ASSERT_TRUE(settings->m_Confirm->activeSelf());
  Tap(settings->m_ButtonResetNo);
  EXPECT_EQ(_BaseController::PlayerData()->level, 4);
  Tap(settings->m_ButtonReset);
  Tap(settings->m_ButtonResetYes);
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_EQ(_BaseController::PlayerData()->level, 0);
  EXPECT_TRUE(_BaseController::PlayerData()->stars.empty());
  // Gold survives the reset, and the first level's object is put in place at once, without a
  // restart.
  EXPECT_EQ(_BaseController::PlayerData()->gold, 70);
  EXPECT_EQ(game->m_ObjectDrop->gameObject().GetName(), _BaseController::Config()->objectDrops[0]->GetName() + "(Clone)");

  Start([](PlayerSecret&) {});
  const PlayerSecret& player = *_BaseController::PlayerData();
  // The switches set before the reset are still off after a restart, and the erased progress has
  // not come back.
  EXPECT_FALSE(player.soundOn);
  EXPECT_TRUE(player.musicOn);
  EXPECT_FALSE(player.vibrationOn);
  EXPECT_EQ(player.reachedLevel, 0);
}

} // namespace

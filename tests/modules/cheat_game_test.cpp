// The cheat panel in the game scene with the persistent data controller and
// services hub on a SQLite store: the game entries (set level, restart,
// reset, no-ads, materials, the A/B test's variant), the game's pause under
// the panel and its prompt, the ad decisions in the log viewer, and what
// survives a scene load.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Json/Json.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/DataController.h"
#include "Framework/GameConfig.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Game/GameController.h"
#include "Game/Scene/GameScene.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "Services/ServiceData.h"
#include "Services/ServicesConfig.h"
#include "Services/ServicesController.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Vexa;
using _VexaModules::CheatCode;
using _VexaModules::ModuleController;
using State = _VexaModules::ShowCheatCodeState;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Plays the game scene on a SQLite prefs store in a temporary folder and drives it with scripted
// taps, so the cheat entries act on real stored data. SetUp makes the folder and calls Start,
// which a test may call again for a further run on the same folder. Taps are queued in the
// scripted source and take effect only while the runner steps, which Play does. A test that calls
// runner->Quit() before Start checks what quitting keeps; one that calls Start alone checks what
// was stored before that.
class CheatGame : public ::testing::Test {
protected:
  // The folder is made here and not in Start, so that later runs within one test open the same
  // store.
  void SetUp() override {
    VexaTest::InstallSettings();
    dir = VexaTest::MakeTempDir("cheat-game");
    Start();
  }
  // The runner goes first, while the input source and prefs its scene uses are still installed.
  // The rest is process-wide state that the next test would otherwise inherit.
  void TearDown() override {
    Stop();
    Engine::Input::SetSource(nullptr);
    Engine::PlayerPrefs::Use(nullptr);
    Engine::Application::Reset();
  }

  // A new process on the store as last saved.
  void Start() {
    // Does nothing on the first call. Later the old scene has to be gone before its store, records
    // and input are replaced under it.
    Stop();
    Engine::Application::Reset();
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(dir));
    // Default records replace those of the previous run, so a level found after Start must have
    // come from the store and not from memory.
    Pool::Set(std::make_shared<PlayerSecret>());
    Pool::Set(std::make_shared<Vexa::Game>());
    // The same seed in each run makes the draws from Engine::Random repeatable.
    Engine::Random::InitState(5);
    runner = std::make_unique<Engine::Runner>();
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
    auto services = ServicesConfig::Load(ServicesConfig::DefaultPath());
    // The list has one scene, index 0. The callback holds its own copy of services because it can
    // be needed after Start has returned, when a test loads scene 0 again.
    runner->SetBuildList({GameScene(VexaTest::SourceDir() + "/assets/GameConfig.json",
                                    [services](Engine::Transform& controllers, std::shared_ptr<GameConfig> config) {
                                      Engine::GameObject* data = Engine::GameObject::Create("DataController");
                                      data->transform().SetParent(&controllers);
                                      data->AddComponent<DataController>()->m_GameConfig = std::move(config);
                                      Engine::GameObject* hub = Engine::GameObject::Create("ServicesController");
                                      hub->transform().SetParent(&controllers);
                                      hub->AddComponent<ServicesController>()->config = services;
                                    })});
    runner->LoadScene(0);
    // The loaded scene gets one frame before Bind looks up its objects.
    runner->Step();
    Bind();
  }
  // Drops the runner without calling Quit, so what would be saved at quitting is not saved here.
  void Stop() {
    if (!runner) return;
    runner->Step();
    runner.reset();
  }
  // Must be repeated after each scene load, since the game controller found before belongs to the
  // old scene.
  void Bind() {
    game = Controllers::Get<GameController>();
    panel = ModuleController::cheatCode.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(panel, nullptr);
  }
  void Play() {
    while (!input->Finished()) runner->Step();
    // One more frame after the script has run out, so that the last release can take effect.
    runner->Step();
  }
  // Projects a world point through the game's camera and drops the depth, giving a position that
  // can be pressed.
  Vec2 Screen(Vec3 world) const {
    const Vec3 s = _BaseController::GamePlay()->mainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The GUI counts y from the top and the input source from the bottom. At a height of 1000, a tap
  // 100 below the top is pressed at y = 900.
  void TapGui(float x, float yFromTop) {
    input->Press({x, static_cast<float>(Engine::Screen::height()) - yFromTop}).Release();
    Play();
  }
  // A press held for a moment and released, which plants a line if the game accepts it. Tests read
  // the outcome from m_CurrentCountLine.
  void Plant(Vec3 at) {
    input->Press(Screen(at)).Hold(2).Release();
    Play();
  }
  // Sets the state directly, past the password prompt. The two frames let the list appear before a
  // test taps it.
  void OpenList() {
    panel->SetCheatCodeState(State::ShowCheatCode);
    runner->StepFrames(2);
  }
  // Gives the centre of a row as a distance from the top, ready for TapGui. It counts visible
  // entries only, so the list must be open.
  float RowY(const std::string& label) const {
    const auto& visible = panel->VisibleEntries();
    for (std::size_t i = 0; i < visible.size(); ++i)
      if (visible[i]->buttonText == label) {
        const float h = CheatCode::ButtonSize.y, H = static_cast<float>(Engine::Screen::height());
        // The list starts a tenth of the height down and its rows are 1.2 button heights apart.
        // With H = 1000, h = 50 and i = 2 this is 100 + 120 + 25 = 245.
        return H - 0.9f * H + 1.2f * h * static_cast<float>(i) + h / 2;
      }
    // ADD_FAILURE marks the test as failed but does not leave it, so a value is still returned.
    ADD_FAILURE() << label << " is not shown";
    return 0;
  }
  // Types `text` into the one field of an inputs row and presses its button.
  void EnterInRow(const std::string& label, const std::string& text) {
    const float y = RowY(label), w = static_cast<float>(Engine::Screen::width());
    // The field lies just left of the middle and the button just right of it, so this tap gives
    // the field the focus.
    TapGui(w / 2 - 20, y);
    // Removes the text already in the field, up to six characters; otherwise the new text would be
    // added to it.
    for (int i = 0; i < 6; ++i) input->KeyDown(Engine::KeyCode::Backspace).KeyUp(Engine::KeyCode::Backspace);
    Play();
    // Text goes straight to the GUI and not through the scripted source. The step lets the focused
    // field take it before the button is tapped.
    runner->gui().AddInputText(text);
    runner->Step();
    TapGui(w / 2 + 30, y);
  }
  std::string ObjectName() const { return game->m_ObjectDrop->gameObject().GetName(); }
  std::string TemplateName(int index) const {
    // An instance carries its template's name plus "(Clone)", so comparing this with ObjectName
    // tells which level is loaded. The index must lie within objectDrops.
    return _BaseController::Config()->objectDrops[static_cast<std::size_t>(index)]->GetName() + "(Clone)";
  }

  std::string dir;
  std::unique_ptr<Engine::Runner> runner;
  std::shared_ptr<Engine::ScriptedInputSource> input;
  // Neither pointer owns its object. A scene load brings a new game controller, while the panel
  // stays the same object.
  GameController* game = nullptr;
  CheatCode* panel = nullptr;
};

std::vector<std::string> Labels(const CheatCode& panel) {
  std::vector<std::string> labels;
  for (const auto& e : panel.Entries()) labels.push_back(e->buttonText);
  return labels;
}

// Compares the complete list, so an entry that is added, missing or moved fails the test.
TEST_F(CheatGame, GameEntriesFollowTheBuiltInOnesInTheirOrder) {
  EXPECT_EQ(Labels(*panel), (std::vector<std::string>{"Show Reporter", "Show FPS", "Toggle Debug Log", "Time Scale",
                                                      "RESET Player Data!!!!!", "Toggle NoAds", "Restart",
                                                      "Set Level", "Pillar Mat", "Rope Mat", "FullAdsDelay",
                                                      "Mission +1 WinLevels", "Mission +1 PlantLines",
                                                      "Mission +1 WinWithOneLine", "Mission Reset"}));
  EXPECT_EQ(panel->GetCheatCodeParam("Pillar Mat")->dropdownParam->options.size(), 17u);
  EXPECT_EQ(panel->GetCheatCodeParam("Rope Mat")->dropdownParam->options.back(), "11");
}

TEST_F(CheatGame, SetLevelThenRestartPlaysThatLevelAndBadTextChangesNothing) {
  OpenList();
  EnterInRow("Set Level", "7");
  EXPECT_EQ(_BaseController::PlayerData()->level, 7);
  EXPECT_EQ(ObjectName(), TemplateName(7));
  // Puts another level in play first, so the object seen after Restart cannot simply be left over
  // from Set Level.
  game->InitLevel(0);
  TapGui(Engine::Screen::width() / 2.0f, RowY("Restart"));
  EXPECT_EQ(ObjectName(), TemplateName(7));

  // Capturing starts only now, so the exact comparison below covers just the errors of the bad
  // entry.
  Engine::ScopedLogCapture capture;
  EnterInRow("Set Level", "abc");
  EXPECT_EQ(_BaseController::PlayerData()->level, 7);
  EXPECT_EQ(capture->Texts(Engine::LogType::Error),
            (std::vector<std::string>{"Cheat panel: Set Level needs a whole number, not \"abc\""}));
}

TEST_F(CheatGame, WhileTheListIsOpenPressesAreIgnoredAndTheCountdownStandsButTheDropGoesOn) {
  game->OnDrop();
  OpenList();
  runner->StepSeconds(1.6); // the object falls from 1.0 s and reaches the floor later
  EXPECT_EQ(game->GameState, GameState::Checking); // the scheduled calls ran
  // Still the full time although the state is already Checking: the countdown has not begun to
  // run.
  EXPECT_FLOAT_EQ(game->m_TimeChecking, GameController::kCheckSeconds);
  // Starts the level afresh, so that the ignored press below is due to the open list and not to
  // the Checking state.
  game->InitLevel(0);
  Plant({0, 0, 0});
  EXPECT_EQ(game->m_CurrentCountLine, 0);
  panel->SetCheatCodeState(State::Hide);
  // The same press at the same point now counts, which shows that only the list held it back.
  Plant({0, 0, 0});
  EXPECT_EQ(game->m_CurrentCountLine, 1);
}

TEST_F(CheatGame, ATapOnThePromptPlantsNoLine) {
  panel->SetCheatCodeState(State::ShowPasswordInput);
  runner->Step();
  Plant({-4, 0, -2}); // on the floor, beside the field
  EXPECT_EQ(game->m_CurrentCountLine, 0);
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide); // the tap closed it
}

TEST_F(CheatGame, ResetErasesTheStoreOnDiskSoTheNextRunStartsFromTheDefaultRecord) {
  _BaseController::PlayerData()->level = 5;
  // Quitting saves the record, which puts level 5 on disk for the next run.
  runner->Quit();
  Start();
  ASSERT_EQ(_BaseController::PlayerData()->level, 5);
  auto reset = panel->GetCheatCodeParam("RESET Player Data!!!!!");
  reset->action(*reset);
  EXPECT_TRUE(Engine::Application::IsQuitRequested());
  // The entry only requests the quit. The save that goes with quitting must not bring level 5
  // back.
  runner->Quit();
  Start();
  EXPECT_EQ(_BaseController::PlayerData()->level, 0);
  Engine::JsonWriter fresh, loaded;
  Engine::Json::Write(fresh, PlayerSecret());
  auto player = *_BaseController::PlayerData();
  // Works on a copy and gives the two version fields their default values, which takes them out of
  // the comparison. The rest of the written record must equal a new one.
  player.lastVersion = PlayerSecret().lastVersion;
  player.recordVersion = PlayerSecret().recordVersion;
  Engine::Json::Write(loaded, player);
  EXPECT_EQ(loaded.Take(), fresh.Take());
  EXPECT_EQ(ObjectName(), TemplateName(0));
}

TEST_F(CheatGame, ToggleNoAdsStoresBothFlagsTogether) {
  auto toggle = panel->GetCheatCodeParam("Toggle NoAds");
  toggle->action(*toggle);
  EXPECT_EQ(toggle->buttonText, "NoAds: True");
  Start(); // no save at quit: only what the toggle saved
  const auto data = Pool::Get<ServiceData>();
  EXPECT_TRUE(data->isNoAds);
  EXPECT_TRUE(data->isNoAdsReward);
}

TEST_F(CheatGame, TheABTestDropdownShowsTheDrawnVariantAndAChoiceOutlivesTheRun) {
  auto entry = panel->GetCheatCodeParam("FullAdsDelay");
  ASSERT_TRUE(entry && entry->dropdownParam);
  EXPECT_EQ(entry->dropdownParam->options, (std::vector<std::string>{"FullAdsDelay_v1", "FullAdsDelay_v2"}));
  // The variant is stored as its index under the entry's own name. The fallback -1 tells a missing
  // value from variant 0.
  const int drawn = Engine::PlayerPrefs::GetInt("FullAdsDelay", -1);
  ASSERT_TRUE(drawn == 0 || drawn == 1);
  EXPECT_EQ(entry->dropdownParam->value, drawn);
  EXPECT_EQ(_BaseController::Game()->timeDelayFullAds, drawn == 0 ? 30.0f : 60.0f);

  // Turns 0 into 1 and 1 into 0, so the choice is a real change whichever variant was drawn.
  const int other = 1 - drawn;
  entry->dropdownParam->value = other;
  entry->action(*entry);
  EXPECT_EQ(_BaseController::Game()->timeDelayFullAds, other == 0 ? 30.0f : 60.0f);
  Start(); // no save at quit: the choice was stored at once
  entry = panel->GetCheatCodeParam("FullAdsDelay");
  ASSERT_TRUE(entry && entry->dropdownParam);
  EXPECT_EQ(entry->dropdownParam->value, other);
  EXPECT_EQ(_BaseController::Game()->timeDelayFullAds, other == 0 ? 30.0f : 60.0f);
}

TEST_F(CheatGame, TheLogViewersAdsTabSaysWhyAnAdWasNotShown) {
  auto* viewer = Engine::World::Current().FindObjectOfType<_VexaModules::LogViewer>(true);
  ASSERT_NE(viewer, nullptr);
  viewer->tab = _VexaModules::LogViewer::Tab::Ads;
  // Rows may already exist from the start of the scene, so the two new ones are found by their
  // offset from this count.
  const std::size_t before = viewer->RowTexts().size();
  _BaseController::Services()->ShowRewardAds(nullptr, nullptr, false); // the mock has nothing loaded
  std::vector<std::string> rows = viewer->RowTexts();
  ASSERT_EQ(rows.size(), before + 2);
  EXPECT_TRUE(rows[before].ends_with(" REWARD asked: ShowRewardAds")) << rows[before];
  EXPECT_TRUE(rows[before + 1].ends_with(" REWARD refused: not loaded")) << rows[before + 1];
  viewer->filter = "refused";
  rows = viewer->RowTexts();
  ASSERT_FALSE(rows.empty());
  // The index counts the rows left by the filter, and the last of them is the newest.
  viewer->Select(rows.size() - 1);
  EXPECT_EQ(viewer->SelectedText(), rows.back());
}

TEST_F(CheatGame, AfterASceneLoadThePanelSurvivesWithFreshEntriesAndStillPausesTheGame) {
  auto toggle = panel->GetCheatCodeParam("Toggle NoAds");
  toggle->action(*toggle); // relabelled "NoAds: True"
  const auto pillar = panel->GetCheatCodeParam("Pillar Mat");
  // The action reads the chosen value from the entry, so the value has to be set first.
  pillar->dropdownParam->value = 4;
  pillar->action(*pillar);
  // Bind overwrites panel, so the old pointer is kept for comparison.
  CheatCode* first = panel;

  runner->LoadScene(0);
  runner->Step();
  Bind();
  EXPECT_EQ(panel, first);
  EXPECT_NE(panel->GetCheatCodeParam("NoAds: True"), nullptr);
  EXPECT_NE(panel->GetCheatCodeParam("Toggle NoAds"), nullptr); // registered again beside it
  EXPECT_EQ(panel->GetCheatCodeParam("Pillar Mat")->dropdownParam->selected(), "4");

  // The old entry's controller is gone: clicking it does nothing.
  const bool before = Pool::Get<ServiceData>()->isNoAds;
  OpenList();
  TapGui(Engine::Screen::width() / 2.0f, RowY("NoAds: True"));
  EXPECT_EQ(Pool::Get<ServiceData>()->isNoAds, before);

  // The list is still open from the tap above, so this press must be ignored.
  Plant({0, 0, 0});
  EXPECT_EQ(game->m_CurrentCountLine, 0); // the new scene's game sees the surviving panel
}

} // namespace

// vexa-test: timeout=400
// The screens a player meets, in a real window on the virtual display, in the
// game scene with its services hub as the game runs it: the first level with
// its hint, the countdown, a win, a loss, the daily missions and, after the
// window is turned to 1280x720 while playing, the landscape layout. Each is
// written as a PNG (into VEXA_SCREENSHOT_DIR when set, which is how the
// README's pictures are made) and checked to be a full, many-coloured frame.
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Window/WindowApp.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/Autoplay/AutoplayDriver.h"
#include "Game/GameController.h"
#include "Game/Hud/GameHud.h"
#include "Game/Missions/MissionsController.h"
#include "Game/Scene/GameScene.h"
#include "support/GameServices.h"
#include "support/GameWindow.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <functional>
#include <set>

using namespace Engine;
using Vexa::GameController;
using Vexa::GameState;

namespace {

class Screens {
public:
  explicit Screens(WindowApp& app) : m_app(app) {
    const char* dir = std::getenv("VEXA_SCREENSHOT_DIR");
    m_dir = dir && *dir ? dir : VexaTest::MakeTempDir("game-screens");
  }
  // Frames until `done` (at most `limit`); false when it never came.
  bool Until(const std::function<bool()>& done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!m_app.Frame()) return false;
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_app.Frame();
  }
  // Writes the frame and checks it: the window's size, more than a few colours.
  void Shot(const std::string& name, int width, int height) {
    const std::string path = m_dir + "/" + name + ".png";
    ASSERT_TRUE(m_app.SaveScreenshot(path)) << path;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 97) colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
    stbi_image_free(pixels);
    EXPECT_EQ(w, width) << name;
    EXPECT_EQ(h, height) << name;
    EXPECT_GT(colours.size(), 8u) << name;
  }

private:
  WindowApp& m_app;
  std::string m_dir;
};

GameController* Game() { return Controllers::Get<GameController>(); }

TEST(GameScreens, HintCountdownWinLossAndLandscape) {
  Random::InitState(11);
  Vexa::Pool::Set<Vexa::PlayerSecret>(std::make_shared<Vexa::PlayerSecret>());
  VexaTest::InstallSettings();
  PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(VexaTest::MakeTempDir("game-screens-store")));
  Vexa::Pool::Set(std::make_shared<Vexa::Game>());
  WindowApp app(VexaTest::SteppedWindowOptions());
  if (!VexaTest::OpenGameWindow(app, VexaTest::AddGameServices)) return;
  auto plan = std::make_shared<ScriptedInputSource>();
  Input::SetSource(plan);
  Screens screens(app);

  screens.Frames(80); // the hand halfway through its drag
  auto* hud = app.world().FindObjectOfType<Vexa::GameHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->m_Hint->gameObject().activeSelf());
  screens.Shot("playing", 540, 960);

  Vexa::AutoplayOptions solve;
  solve.firstLevel = solve.lastLevel = 0;
  solve.aimError = 0; // one attempt per layout: the frames show a single win
  auto* winner = app.world().CreateObject("Winner")->AddComponent<Vexa::AutoplayDriver>(solve, plan);
  ASSERT_TRUE(screens.Until([] { return Game()->GameState == GameState::Checking && Game()->m_TimeChecking < 1.6f; }));
  screens.Shot("counting", 540, 960);
  ASSERT_TRUE(screens.Until([&] { return winner->Finished(); }));
  ASSERT_TRUE(winner->Results()[0].won);
  screens.Frames(140); // three bursts of confetti
  EXPECT_EQ(hud->m_TextVerdict->text(), "Level 1 clear");
  screens.Shot("win", 540, 960);
  app.world().Destroy(&winner->gameObject());
  Vexa::EventController::RaiseEvent(Vexa::EventList::GamePlay::RESTART); // on to the loss

  Vexa::AutoplayOptions empty;
  empty.mode = Vexa::AutoplayMode::Empty;
  empty.firstLevel = empty.lastLevel = 11; // a level with blocks on the floor
  auto* loser = app.world().CreateObject("Loser")->AddComponent<Vexa::AutoplayDriver>(empty, plan);
  ASSERT_TRUE(screens.Until([&] { return loser->Finished(); }));
  screens.Frames(20);
  ASSERT_TRUE(Game()->m_TryAgainObj->activeSelf());
  screens.Shot("loss", 540, 960);

  // The daily missions over the lost level, then closed by a tap beside the card.
  auto* missions = Controllers::Get<Vexa::MissionsController>();
  ASSERT_NE(missions, nullptr);
  ASSERT_TRUE(missions->m_ButtonOpen->gameObject().activeInHierarchy());
  missions->m_ButtonOpen->Click();
  screens.Frames(5);
  ASSERT_TRUE(missions->IsPanelOpen());
  screens.Shot("missions", 540, 960);
  missions->m_ButtonClose->Click();

  // Turned to landscape on the loss: the banner moves beside the floor.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1280, 720);
  ASSERT_TRUE(screens.Until([] { return Screen::width() == 1280 && Screen::height() == 720; }, 60));
  screens.Frames(30);
  screens.Shot("landscape", 1280, 720);
  app.world().Destroy(&loser->gameObject());
  app.Finish();
  Input::SetSource(nullptr);
  PlayerPrefs::Use(nullptr);
}

} // namespace

// The cheat panel in the real window on the virtual display, through real
// SDL mouse and key events: the corner taps open the prompt, the typed code
// opens the list, six BackSpaces sent before one frame take six characters
// out of a field, "Set Level" 7 restarts the game at level 7, "Show Reporter"
// opens the log viewer with its events tab, "Show FPS" the overlay.
// Screenshots of each step are written to the test's data folder (kept when
// VEXA_DATA_DIR is set by hand).
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Random/Random.h"
#include "Engine/Window/WindowApp.h"
#include "Framework/Controllers.h"
#include "Framework/GameConfig.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/GameController.h"
#include "Game/Scene/GameScene.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "Modules/ShowFPS.h"
#include "support/GameWindow.h"
#include "support/SdlEvents.h"
#include "support/TestPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using State = _VexaModules::ShowCheatCodeState;

namespace {

TEST(CheatWindow, CornerTapsTheCodeAndSetLevelSevenInTheRealWindow) {
  const std::string dir = VexaTest::MakeTempDir("cheat-window");
  Random::InitState(3);
  Vexa::Pool::Set<Vexa::PlayerSecret>(std::make_shared<Vexa::PlayerSecret>());
  WindowApp app(VexaTest::SteppedWindowOptions());
  if (!VexaTest::OpenGameWindow(app)) return;
  VexaTest::SdlEvents window(app);
  window.Frames(2);
  auto* panel = _VexaModules::ModuleController::cheatCode.Get();
  auto* game = Controllers::Get<Vexa::GameController>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(game, nullptr);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());

  const float corners[3][2] = {{10, h - 10}, {10, 10}, {w - 10, 10}};
  for (int i = 0; i < 8; ++i) window.Click(corners[i % 3][0], corners[i % 3][1]);
  ASSERT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
  window.Click(w / 2, 200); // the code field
  window.Type("wok");
  EXPECT_TRUE(app.SaveScreenshot(dir + "/prompt.png"));
  window.Type("581730");
  ASSERT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);
  window.Frames(2);
  EXPECT_TRUE(app.SaveScreenshot(dir + "/list.png"));

  const float row = _VexaModules::CheatCode::ButtonSize.y;
  auto rowY = [&](const std::string& label) {
    const auto& visible = panel->VisibleEntries();
    for (std::size_t i = 0; i < visible.size(); ++i)
      if (visible[i]->buttonText == label) return h - 0.9f * h + 1.2f * row * static_cast<float>(i) + row / 2;
    ADD_FAILURE() << label;
    return 0.0f;
  };
  window.Click(w / 2, rowY("Show FPS"));
  auto* fps = app.world().FindObjectOfType<_VexaModules::ShowFPS>(true);
  ASSERT_NE(fps, nullptr);
  EXPECT_TRUE(fps->gameObject().activeSelf());
  EXPECT_NE(panel->GetCheatCodeParam("Hide FPS"), nullptr);

  const float setLevel = rowY("Set Level");
  window.Click(w / 2 - 20, setLevel); // its field
  // Six BackSpaces before one frame each count: six characters go.
  auto levelInput = panel->GetCheatCodeParam("Set Level")->inputParams[0];
  window.Frames(1);
  const std::string before = levelInput->Text();
  window.Type("123456");
  EXPECT_EQ(levelInput->Text(), before + "123456");
  window.KeyBurst(SDLK_BACKSPACE, 6);
  EXPECT_EQ(Input::GetKeyDownCount(KeyCode::Backspace), 6);
  EXPECT_EQ(Input::GetKeyUpCount(KeyCode::Backspace), 6);
  window.Frames(6);
  EXPECT_EQ(levelInput->Text(), before);
  window.Key(SDLK_BACKSPACE, 3);
  window.Type("7");
  window.Click(w / 2 + 30, setLevel); // its button
  EXPECT_EQ(Vexa::_BaseController::PlayerData()->level, 7);
  ASSERT_TRUE(game->m_ObjectDrop);
  EXPECT_EQ(game->m_ObjectDrop->gameObject().GetName(),
            Vexa::_BaseController::Config()->objectDrops[7]->GetName() + "(Clone)");

  Log::Warning("a warning for the viewer");
  window.Click(w / 2, rowY("Show Reporter"));
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
  auto* viewer = app.world().FindObjectOfType<_VexaModules::LogViewer>(true);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->IsShowing());
  window.Frames(2);
  EXPECT_TRUE(app.SaveScreenshot(dir + "/log.png"));
  viewer->tab = _VexaModules::LogViewer::Tab::Events;
  window.Frames(2);
  EXPECT_TRUE(app.SaveScreenshot(dir + "/events.png"));
  viewer->Hide();
  window.Frames(30);
  EXPECT_TRUE(app.SaveScreenshot(dir + "/fps.png")); // the overlay over the game at level 7
  app.Finish();
}

} // namespace

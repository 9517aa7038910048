// vexa-test: timeout=300
// While the cheat panel or the log viewer covers the game, no press reaches
// the game: in the real window, with SDL mouse events, a click on the centre
// of every game button on the screen (read from the scene, wherever the
// layout puts them) clicks none of them, a drag over the floor draws no rope,
// nothing raises a game event and the level stays as it was; closing gives
// every UI event system back as it was.
#include "Engine/Platform/Screen.h"
#include "Engine/Random/Random.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Core/GameObject.h"
#include "Framework/Controllers.h"
#include "Framework/DataController.h"
#include "Framework/EventTrace.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/GameController.h"
#include "Modules/CheatCode.h"
#include "Services/Consent/ConsentScreen.h"
#include "Services/ServicesConfig.h"
#include "Services/ServicesController.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "support/GameWindow.h"
#include "support/KeepDrivers.h"
#include "support/TestPaths.h"
#include "support/SdlEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using State = _VexaModules::ShowCheatCodeState;

namespace {

struct GameButton {
  std::string name;
  Vec2 gui; // its centre, pixels from the top-left
};

// Every button the game shows now, each wired to count its clicks.
std::vector<GameButton> WireButtons(World& world, int& clicks) {
  std::vector<GameButton> buttons;
  const float h = static_cast<float>(Screen::height());
  for (Button* b : world.FindObjectsOfType<Button>()) {
    if (!b->IsActiveAndEnabled()) continue;
    auto* rt = b->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    b->onClick().AddListener([&clicks] { ++clicks; });
    const Rect r = rt->ScreenRect();
    buttons.push_back({b->gameObject().GetName(), {r.x + r.width / 2, h - (r.y + r.height / 2)}});
  }
  return buttons;
}

// Names of the game events raised after `since`.
std::vector<std::string> EventsSince(std::uint64_t since) {
  std::vector<std::string> names;
  const Vexa::EventTrace& trace = Vexa::EventTrace::Instance();
  for (std::size_t i = 0; i < trace.Size(); ++i)
    if (trace.At(i).sequence > since) names.emplace_back(trace.At(i).Name());
  return names;
}

class PanelInput : public ::testing::Test {
protected:
  void SetUp() override {
    Random::InitState(5);
    Vexa::Pool::Set<Vexa::PlayerSecret>(std::make_shared<Vexa::PlayerSecret>());
    opened = app.Open();
    if (!opened) {
      if (std::getenv("VEXA_REQUIRE_DISPLAY")) ADD_FAILURE() << "the window did not open";
      return;
    }
    VexaTest::KeepGraphicsDriversLoaded();
    // The game as it ships: the services hub and the consent screen with its
    // own event system beside the game's.
    auto persistent = [this](Transform& controllers, std::shared_ptr<Vexa::GameConfig> config) {
      GameObject* dataObject = GameObject::Create("DataController");
      dataObject->transform().SetParent(&controllers);
      auto* data = dataObject->AddComponent<Vexa::DataController>();
      data->m_GameConfig = std::move(config);
      GameObject* hubObject = GameObject::Create("ServicesController");
      hubObject->transform().SetParent(&controllers);
      auto* hub = hubObject->AddComponent<Vexa::ServicesController>();
      hub->config = Vexa::ServicesConfig::Load(Vexa::ServicesConfig::DefaultPath());
      data->m_ServicesController = hub;
      consent = Vexa::BuildConsentScreen();
    };
    app.runner().SetBuildList({Vexa::GameScene(VexaTest::SourceDir() + "/assets/GameConfig.json", persistent)});
    app.runner().LoadScene(0);
  }

  // Clicks every game button's centre while `covered` holds, putting the
  // cover back with `reopen` when a click closed it; no click may reach the game.
  void PressEveryButton(const std::function<bool()>& covered, const std::function<void()>& reopen) {
    int clicks = 0;
    const std::vector<GameButton> buttons = WireButtons(app.world(), clicks);
    ASSERT_GE(buttons.size(), 3u); // restart, drop, missions at least
    auto* game = Controllers::Get<Vexa::GameController>();
    ASSERT_NE(game, nullptr);
    const Vexa::GameState state = game->GameState;
    const int level = Vexa::_BaseController::PlayerData()->level;
    const int lines = game->m_CurrentCountLine;
    const std::uint64_t before = Vexa::EventTrace::Instance().Count();
    for (const GameButton& b : buttons) {
      events.Click(b.gui.x, b.gui.y);
      EXPECT_EQ(clicks, 0) << "a click on " << b.name << " reached it";
      if (!covered()) reopen();
    }
    // A drag over the middle of the floor draws no rope either.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    VexaTest::SdlEvents::PushMouse(SDL_MOUSEMOTION, w / 2, h / 2);
    VexaTest::SdlEvents::PushMouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
    events.Frames(2);
    VexaTest::SdlEvents::PushMouse(SDL_MOUSEMOTION, w / 2 + 60, h / 2);
    events.Frames(2);
    VexaTest::SdlEvents::PushMouse(SDL_MOUSEBUTTONUP, w / 2 + 60, h / 2);
    events.Frames(2);
    if (!covered()) reopen();
    EXPECT_EQ(game->m_CurrentCountLine, lines);
    EXPECT_EQ(game->GameState, state);
    EXPECT_EQ(Vexa::_BaseController::PlayerData()->level, level);
    EXPECT_EQ(EventsSince(before), std::vector<std::string>());
  }

  WindowApp app{VexaTest::SteppedWindowOptions()};
  VexaTest::SdlEvents events{app};
  bool opened = false;
  Vexa::ConsentController* consent = nullptr;
};

TEST_F(PanelInput, NoPressUnderThePanelOrTheViewerReachesTheGame) {
  if (!opened) return;
  events.Frames(2);
  ASSERT_NE(consent, nullptr);
  if (Button* accept = consent->btnAccept.Get(); accept && accept->IsActiveAndEnabled()) {
    const Rect r = accept->gameObject().GetComponent<RectTransform>()->ScreenRect();
    events.Click(r.x + r.width / 2, static_cast<float>(Screen::height()) - (r.y + r.height / 2));
    events.Frames(10);
  }
  auto* panel = _VexaModules::ModuleController::cheatCode.Get();
  auto* viewer = app.world().FindObjectOfType<_VexaModules::LogViewer>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(viewer, nullptr);
  const std::vector<EventSystem*> enabled = EventSystem::AllEnabled();
  ASSERT_EQ(enabled.size(), 2u); // the consent screen's and the game's
  const float w = static_cast<float>(Screen::width());
  const float row = _VexaModules::CheatCode::ButtonSize.y;

  const float h = static_cast<float>(Screen::height());
  const float corners[3][2] = {{10, h - 10}, {10, 10}, {w - 10, 10}};
  for (int i = 0; i < 8; ++i) events.Click(corners[i % 3][0], corners[i % 3][1]);
  events.Click(w / 2, 200); // the code field
  events.Type("wok581730");
  ASSERT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);
  events.Click(w - 20 - row, 20 + row / 2); // the search field: no entry matches, no row to hit
  events.Type("zzz");
  ASSERT_TRUE(panel->VisibleEntries().empty());

  PressEveryButton([&] { return panel->showCheatCodeState() == State::ShowCheatCode; },
                   [&] { panel->SetCheatCodeState(State::ShowCheatCode); });
  panel->SetCheatCodeState(State::Hide);
  EXPECT_EQ(EventSystem::AllEnabled(), enabled);

  viewer->Show();
  events.Frames(2);
  // A click that lands on the viewer's way to the cheat panel opens it: the
  // panel is closed again before the viewer comes back.
  PressEveryButton([&] { return viewer->IsShowing(); }, [&] {
    panel->SetCheatCodeState(State::Hide);
    viewer->Show();
  });
  viewer->Hide();
  EXPECT_EQ(EventSystem::AllEnabled(), enabled);
  app.Finish();
}

} // namespace

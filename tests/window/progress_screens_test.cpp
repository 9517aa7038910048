// vexa-test: timeout=300
// The level map, the settings and the shop in a real window on the virtual
// display, portrait (540x960) and landscape (1280x720), over a player with
// seven levels behind them, some stars and mission gold. Each is written as a
// PNG (into VEXA_SCREENSHOT_DIR when set: the README's pictures) and checked
// to be a full frame whose panel's buttons all lie inside the window.
#include "Engine/Platform/Screen.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Window/WindowApp.h"
#include "Framework/Controllers.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/Progress/LevelMapController.h"
#include "Game/Screens/SettingsController.h"
#include "Game/Screens/ShopController.h"
#include "support/GameServices.h"
#include "support/GameWindow.h"
#include "support/ImageFile.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

using namespace Engine;

namespace {

// Every button under `panel` that is shown lies inside the window.
void ExpectButtonsInside(const GameObject& panel, const std::string& name) {
  for (Button* button : panel.GetComponentsInChildren<Button>()) {
    if (!button->gameObject().activeInHierarchy()) continue;
    const Rect r = button->gameObject().GetComponent<RectTransform>()->ScreenRect();
    const std::string what = name + ": " + button->gameObject().GetName();
    EXPECT_GE(r.x, -0.5f) << what;
    EXPECT_GE(r.y, -0.5f) << what;
    EXPECT_LE(r.x + r.width, static_cast<float>(Screen::width()) + 0.5f) << what;
    EXPECT_LE(r.y + r.height, static_cast<float>(Screen::height()) + 0.5f) << what;
  }
}

TEST(ProgressScreens, MapSettingsAndShopInBothShapes) {
  Random::InitState(11);
  VexaTest::InstallSettings();
  PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(VexaTest::MakeTempDir("progress-screens-store")));
  PlayerPrefs::SetInt("IS_ACCEPT_CONSENT", 1); // consented on an earlier run
  Vexa::Pool::Set(std::make_shared<Vexa::Game>());
  WindowApp app(VexaTest::SteppedWindowOptions());
  if (!VexaTest::OpenGameWindow(app, VexaTest::AddGameServices)) return;
  app.Frame();
  Vexa::PlayerSecret& player = *Vexa::_BaseController::PlayerData();
  player.level = player.reachedLevel = 7;
  player.stars = {3, 3, 2, 3, 1, 2, 3};
  player.gold = 130;
  player.pillarMatsOwned = {3};
  player.pillarMat = 3;
  auto* map = Controllers::Get<Vexa::LevelMapController>();
  auto* settings = Controllers::Get<Vexa::SettingsController>();
  auto* shop = Controllers::Get<Vexa::ShopController>();
  ASSERT_TRUE(map && settings && shop);
  shop->BehaviourStart(); // the record's material in use, as at the start of a run
  const char* dir = std::getenv("VEXA_SCREENSHOT_DIR");
  const std::string out = dir && *dir ? dir : VexaTest::MakeTempDir("progress-screens");

  auto shoot = [&](const std::string& suffix, int width, int height) {
    struct Screen {
      const char* name;
      Button* open;
      GameObject* panel;
      std::function<void()> close;
    };
    const Screen all[] = {{"map", map->m_ButtonOpen.Get(), map->m_Panel.Get(), [&] { map->Close(); }},
                          {"settings", settings->m_ButtonOpen.Get(), settings->m_Panel.Get(), [&] { settings->Close(); }},
                          {"shop", shop->m_ButtonOpen.Get(), shop->m_Panel.Get(), [&] { shop->Close(); }}};
    for (const Screen& s : all) {
      s.open->Click();
      for (int i = 0; i < 5; ++i) app.Frame();
      ASSERT_TRUE(s.panel->activeSelf()) << s.name;
      const std::string path = out + "/" + s.name + suffix + ".png";
      ASSERT_TRUE(app.SaveScreenshot(path)) << path;
      const VexaTest::ImageFile image = VexaTest::ReadImageFile(path);
      EXPECT_EQ(image.width, width) << path;
      EXPECT_EQ(image.height, height) << path;
      std::set<int> colours;
      for (int y = 0; y < image.height; y += 31)
        for (int x = 0; x < image.width; x += 29) {
          const auto c = image.At(x, y);
          colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
      EXPECT_GT(colours.size(), 8u) << path;
      ExpectButtonsInside(*s.panel, s.name + suffix);
      s.close();
    }
  };
  shoot("", 540, 960);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1280, 720);
  for (int i = 0; i < 60 && Screen::width() != 1280; ++i) app.Frame();
  ASSERT_EQ(Screen::height(), 720);
  shoot("-landscape", 1280, 720);
  app.Finish();
  PlayerPrefs::Use(nullptr);
}

} // namespace

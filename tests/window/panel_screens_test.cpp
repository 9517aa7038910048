// vexa-test: timeout=300
// The cheat panel and the log viewer laid out in a portrait phone window and
// a wide one, in the real window with SDL mouse events: at least ten list
// rows, the scrollbar clear of the search field, an open option list inside
// the window, at least eight viewer rows, a tab switch showing the newest
// entries, the frame-rate overlay over the viewer. Each screen is written as
// a PNG (into VEXA_SCREENSHOT_DIR when set, which is how docs/ gets them).
#include "Engine/Core/Log.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Random/Random.h"
#include "Framework/EventController.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Modules/CheatCode.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "Modules/ShowFPS.h"
#include "support/GameWindow.h"
#include "support/SdlEvents.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <string>

using namespace Engine;
using State = _VexaModules::ShowCheatCodeState;

namespace {

struct Size {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class PanelScreens : public ::testing::TestWithParam<Size> {
protected:
  void SetUp() override {
    const char* dir = std::getenv("VEXA_SCREENSHOT_DIR");
    m_dir = dir && *dir ? dir : VexaTest::MakeTempDir("panel-screens");
  }
  // Writes the frame; true when it holds a white pixel in the GUI rectangle
  // [x0, x1) x [y0, y1) (pixels from the top-left).
  bool Shot(WindowApp& app, const std::string& name, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0) {
    const std::string path = m_dir + "/" + name + "-" + GetParam().Name() + ".png";
    EXPECT_TRUE(app.SaveScreenshot(path)) << path;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!pixels) return false;
    EXPECT_EQ(w, GetParam().width);
    bool white = false;
    for (int y = y0; y < y1 && y < h; ++y)
      for (int x = x0; x < x1 && x < w; ++x) {
        const unsigned char* p = pixels + 3 * (y * w + x);
        white = white || (p[0] > 200 && p[1] > 200 && p[2] > 200);
      }
    stbi_image_free(pixels);
    return white;
  }
  std::string m_dir;
};

TEST_P(PanelScreens, PanelDropdownAndViewerFitTheWindow) {
  const Size size = GetParam();
  Random::InitState(7);
  Vexa::Pool::Set<Vexa::PlayerSecret>(std::make_shared<Vexa::PlayerSecret>());
  _VexaModules::CheatCode::FontSize = 0; // sized for this window, as at the start of a run
  WindowOptions options = VexaTest::SteppedWindowOptions();
  options.width = size.width;
  options.height = size.height;
  WindowApp app(options);
  if (!VexaTest::OpenGameWindow(app)) return;
  VexaTest::SdlEvents events(app);
  events.Frames(2);
  auto* panel = _VexaModules::ModuleController::cheatCode.Get();
  ASSERT_NE(panel, nullptr);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  ASSERT_EQ(w, static_cast<float>(size.width));

  const float corners[3][2] = {{10, h - 10}, {10, 10}, {w - 10, 10}};
  for (int i = 0; i < 8; ++i) events.Click(corners[i % 3][0], corners[i % 3][1]);
  ASSERT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
  events.Click(w / 2, 200);
  events.Type("wok");
  Shot(app, "cheat-prompt");
  events.Type("581730");
  ASSERT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);
  events.Frames(2);

  const float row = _VexaModules::CheatCode::ButtonSize.y;
  EXPECT_GE(0.9f * h / (1.2f * row), 10.0f) << "list rows at font size " << _VexaModules::CheatCode::FontSize;
  EXPECT_LE(row + 20, h - 0.9f * h) << "the header row runs into the list";
  Shot(app, "cheat-panel");

  // The lowest dropdown on the first screen opens inside the window.
  const auto& visible = panel->VisibleEntries();
  std::shared_ptr<_VexaModules::CheatCodeParam> lowest;
  for (const auto& entry : visible)
    if (entry->dropdownParam && entry->dropdownParam->dropdownRect.yMax() <= h) lowest = entry;
  ASSERT_TRUE(lowest);
  const Rect button = lowest->dropdownParam->dropdownRect;
  events.Click(button.x + button.width / 2, button.y + button.height / 2);
  ASSERT_TRUE(lowest->dropdownParam->isShowOption);
  events.Frames(2);
  const Rect list = panel->OptionListRect(*lowest->dropdownParam);
  EXPECT_GE(list.y, 0.0f);
  EXPECT_LE(list.yMax(), h);
  EXPECT_GE(list.height, 5 * 0.9f * row) << "room for at least five options";
  Shot(app, "cheat-dropdown");
  events.Click(button.x + button.width / 2, button.y + button.height / 2); // its "Close"
  ASSERT_FALSE(lowest->dropdownParam->isShowOption);

  // The frame-rate overlay on, then the viewer over the game.
  auto rowY = [&](const std::string& label) {
    for (std::size_t i = 0; i < visible.size(); ++i)
      if (visible[i]->buttonText == label) return h - 0.9f * h + 1.2f * row * static_cast<float>(i) + row / 2;
    ADD_FAILURE() << label;
    return 0.0f;
  };
  events.Click(w / 2, rowY("Show FPS"));
  for (int i = 0; i < 40; ++i) Log::Warning("line " + std::to_string(i) + " for the viewer");
  Log::Warning("the newest warning");
  events.Click(w / 2, rowY("Show Reporter"));
  auto* viewer = app.world().FindObjectOfType<_VexaModules::LogViewer>(true);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(viewer->IsShowing());
  events.Frames(2);
  EXPECT_GE(viewer->ListRows(), 8);
  // The overlay's text is white above the viewer's dark top edge.
  const int fpsText = Screen::height() * 2 / 100;
  EXPECT_TRUE(Shot(app, "log-viewer-log", 0, 0, size.width / 3, fpsText / 2)) << "the overlay is not over the viewer";

  for (int i = 0; i < 60; ++i) Vexa::EventController::RaiseEvent("Screens.EVENT_" + std::to_string(i));
  viewer->tab = _VexaModules::LogViewer::Tab::Events;
  events.Frames(3);
  Shot(app, "log-viewer-events");
  viewer->Hide();
  app.Finish();
}

INSTANTIATE_TEST_SUITE_P(Windows, PanelScreens, ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const auto& info) { return info.param.Name(); });

} // namespace

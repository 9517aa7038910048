// Without a display a window does not open (and SDL's windowless video
// driver is not taken for one, which would run unseen for ever): the window
// says why, and the game says in one line that it plays headless instead.
#include "Engine/Window/WindowApp.h"
#include "support/RunProcess.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool SdlHasDriver(const std::string& name) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (name == SDL_GetVideoDriver(i)) return true;
  return false;
}

class NoDisplay : public ::testing::Test {
protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_F(NoDisplay, TheWindowDoesNotOpenInAWindowlessDriver) {
  ASSERT_TRUE(SdlHasDriver("offscreen")) << "this SDL has no offscreen driver to refuse";
  const struct {
    const char* wayland; // WAYLAND_DISPLAY, null: unset
    const char* why;
  } cases[] = {
      {nullptr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      // A display is named but cannot be reached: SDL ends in its offscreen driver.
      {"vexa-no-such-display", "no display"},
  };
  for (const auto& c : cases) {
    if (c.wayland) setenv("WAYLAND_DISPLAY", c.wayland, 1);
    else unsetenv("WAYLAND_DISPLAY");
    Engine::WindowOptions options;
    options.logOpenFailure = false;
    Engine::WindowApp app(options);
    EXPECT_FALSE(app.Open()) << (c.wayland ? c.wayland : "unset");
    EXPECT_TRUE(app.openFailure().starts_with(c.why)) << app.openFailure();
  }
  unsetenv("WAYLAND_DISPLAY");
}

TEST_F(NoDisplay, TheGameSaysSoInOneLineAndPlaysHeadless) {
  unsetenv("WAYLAND_DISPLAY");
  const VexaTest::ProcessResult run = VexaTest::RunGame({"--accept-consent", "--frames", "30"});
  // What it says (the fallback, then the end-of-run line), the game's own debug
  // log lines left out.
  std::istringstream err(run.err);
  std::string said;
  for (std::string line; std::getline(err, line);)
    if (!line.starts_with("[Log] ")) said += line + "\n";
  EXPECT_EQ(said, "vexa-game: no window could be opened (no display?); running the headless solver instead\n"
                  "vexa-game: the final save succeeded, so this run's progress is stored\n");
  EXPECT_NE(run.exitCode, -1);
}

} // namespace

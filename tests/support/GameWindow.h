// The game scene in a real window for the window tests: stepped at exactly
// 60 frames per second (no pacing, no vsync) so runs repeat frame for frame.
// Header-only, so builds without the window leave the support library alone.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Engine/Window/WindowApp.h"
#include "Game/Scene/GameScene.h"
#include "support/KeepDrivers.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace VexaTest {

inline Engine::WindowOptions SteppedWindowOptions() {
  Engine::WindowOptions options;
  options.fixedDelta = 1.0 / 60.0;
  options.pace = false;
  options.vsync = false;
  return options;
}

// Opens the window and loads the game scene (with `addPersistent`'s controllers); `opened` tells whether it did.
// (The skip needs a function returning nothing.)
inline void OpenGameWindow(Engine::WindowApp& app, bool& opened, Vexa::PersistentControllers addPersistent = {}) {
  opened = app.Open();
  if (!opened) {
    if (std::getenv("VEXA_REQUIRE_DISPLAY")) ADD_FAILURE() << "the window did not open";
    else GTEST_SKIP() << "no display";
    return;
  }
  KeepGraphicsDriversLoaded();
  app.runner().SetBuildList({Vexa::GameScene(SourceDir() + "/assets/GameConfig.json", std::move(addPersistent))});
  app.runner().LoadScene(0);
}

// The same, true when the window opened: otherwise the test has failed (a
// display was required) or been skipped.
inline bool OpenGameWindow(Engine::WindowApp& app, Vexa::PersistentControllers addPersistent = {}) {
  bool opened = false;
  OpenGameWindow(app, opened, std::move(addPersistent));
  return opened;
}

} // namespace VexaTest

// One headless autoplay run: a runner on the simulated clock with the game
// scene, a scripted input source as the input, the driver, and a frame limit
// so no run can hang.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Game/Autoplay/AutoplayDriver.h"
#include "Game/Scene/GameScene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vexa {

struct AutoplayRunResult {
  std::vector<LevelResult> levels;
  bool finished = false; // every level got its verdict within the frame limit
  std::int64_t frames = 0;
};

// Seeds the global random source with `seed`, sets the player's level to
// options.firstLevel and plays. `onLevel` sees each verdict as it comes.
// `addPersistent` goes to the scene; `afterLoad` runs once the scene is
// loaded with the driver's scripted input installed (it may wrap or replace
// that source), and its false ends the run before any level. `inputEnded`,
// when given, ends the run unfinished once it returns true (a replay that
// has run out). `beforeQuit`, when given, runs once the frame loop has ended,
// while the scene still runs: before the quit that saves the progress.
AutoplayRunResult RunAutoplay(const AutoplayOptions& options, const std::string& configPath,
                              std::int64_t frameLimit, std::int64_t seed,
                              std::function<void(const LevelResult&)> onLevel = {},
                              PersistentControllers addPersistent = {},
                              std::function<bool(Engine::Runner&)> afterLoad = {},
                              std::function<bool()> inputEnded = {},
                              std::function<void()> beforeQuit = {});

} // namespace Vexa

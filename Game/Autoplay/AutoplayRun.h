// One headless autoplay run: a runner on the simulated clock with the game
// scene, a scripted input source as the input, the driver, and a frame limit
// so no run can hang.
#pragma once
#include "Game/Autoplay/AutoplayDriver.h"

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
AutoplayRunResult RunAutoplay(const AutoplayOptions& options, const std::string& configPath,
                              std::int64_t frameLimit, std::int64_t seed,
                              std::function<void(const LevelResult&)> onLevel = {});

} // namespace Vexa

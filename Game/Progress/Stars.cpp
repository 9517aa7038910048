// Stars from lines and the per-level targets.
#include "Game/Progress/Stars.h"

#include "Game/GameController.h"

namespace Vexa::Stars {

int ForLines(int lines, int target) {
  // With a target of 2, two lines or fewer give 3 stars, three give 2, four or more give 1.
  if (lines <= target) return 3;
  if (lines == target + 1) return 2;
  return 1;
}

int Target(const GameConfig& config, int level) {
  const auto index = static_cast<std::size_t>(GameController::ObjectIndexOf(level));
  // An entry of zero or less counts as missing, like an index past the list.
  if (index < config.starLines.size() && config.starLines[index] > 0) return config.starLines[index];
  return kDefaultTarget;
}

} // namespace Vexa::Stars

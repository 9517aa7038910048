// A won level's stars from the lines it was won with: three at or under the
// level's target, two with one line more, one otherwise. The targets are the
// configuration's starLines (the lines the autoplay solver needs); a level
// object without one asks for kDefaultTarget lines.
#pragma once
#include "Framework/GameConfig.h"

namespace Vexa::Stars {

inline constexpr int kMax = 3;
inline constexpr int kDefaultTarget = 2;

int ForLines(int lines, int target);
// The target of `level` (any int, counted from 0) in `config`.
int Target(const GameConfig& config, int level);

} // namespace Vexa::Stars

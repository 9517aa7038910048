// The player's persisted progress, stored whole under "PlayerData".
#pragma once
#include <string>

namespace Vexa {

struct PlayerSecret {
  std::string lastVersion; // version of the run that last saved; empty when new
  bool isNoAds = false;
  int gold = 0;
  int level = 0; // the level to play next, from 0
};

} // namespace Vexa

// The player's persisted progress, stored whole under "PlayerData".
#pragma once
#include "Engine/Json/Fields.h"

#include <string>

namespace Vexa {

struct PlayerSecret {
  std::string lastVersion; // version of the run that last saved; empty when new
  bool isNoAds = false;
  int gold = 0;
  int level = 0; // the level to play next, from 0

  static void DescribeFields(Engine::FieldList<PlayerSecret>& f) {
    f.Add("lastVersion", &PlayerSecret::lastVersion);
    f.Add("isNoAds", &PlayerSecret::isNoAds);
    f.Add("gold", &PlayerSecret::gold);
    f.Add("level", &PlayerSecret::level);
  }
};

} // namespace Vexa

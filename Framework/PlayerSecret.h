// The player's persisted progress, stored whole under "PlayerData".
#pragma once
#include "Engine/Json/Fields.h"

#include <string>
#include <vector>

namespace Vexa {

struct PlayerSecret {
  std::string lastVersion; // version of the run that last saved; empty when new
  bool isNoAds = false;
  int gold = 0;
  int level = 0; // the level to play next, from 0
  // The layout of the record: 0 for one stored before the members below,
  // which then read as their defaults.
  int recordVersion = 0;
  int reachedLevel = 0;      // the furthest level reached, from 0
  std::vector<int> stars;    // the best stars (0-3) per level won, by level
  bool soundOn = true;
  bool musicOn = true;
  bool vibrationOn = true;
  std::vector<int> pillarMatsOwned; // bought materials (material 0 is always owned)
  std::vector<int> ropeMatsOwned;
  int pillarMat = 0; // the chosen materials, indices into GameConfig's lists
  int ropeMat = 0;

  static constexpr int kRecordVersion = 1;

  static void DescribeFields(Engine::FieldList<PlayerSecret>& f) {
    f.Add("lastVersion", &PlayerSecret::lastVersion);
    f.Add("isNoAds", &PlayerSecret::isNoAds);
    f.Add("gold", &PlayerSecret::gold);
    f.Add("level", &PlayerSecret::level);
    f.Add("recordVersion", &PlayerSecret::recordVersion);
    f.Add("reachedLevel", &PlayerSecret::reachedLevel);
    f.Add("stars", &PlayerSecret::stars);
    f.Add("soundOn", &PlayerSecret::soundOn);
    f.Add("musicOn", &PlayerSecret::musicOn);
    f.Add("vibrationOn", &PlayerSecret::vibrationOn);
    f.Add("pillarMatsOwned", &PlayerSecret::pillarMatsOwned);
    f.Add("ropeMatsOwned", &PlayerSecret::ropeMatsOwned);
    f.Add("pillarMat", &PlayerSecret::pillarMat);
    f.Add("ropeMat", &PlayerSecret::ropeMat);
  }
};

} // namespace Vexa

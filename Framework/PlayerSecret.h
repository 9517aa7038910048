// The player's persisted progress, stored whole under "PlayerData".
#pragma once
#include "Engine/Json/Fields.h"

#include <string>
#include <vector>

namespace Vexa {

// Read and change it through _BaseController::PlayerData(): the data
// controller loads it from the secure store at its wake-up and every save
// point writes it back, so a change is kept at the next pause, quit, claim
// or draw. A game keeps its own values in a game record
// (Framework/GameRecord.h), not here.
struct PlayerSecret {
  std::string lastVersion; // version of the run that last saved; empty when new
  bool isNoAds = false;    // stored but not read: the no-ads switch the hub obeys is ServiceData::isNoAds
  int gold = 0;            // coins to spend in the shop
  int level = 0; // the level to play next, from 0
  // The layout of the record: 0 for one stored before the members below,
  // which then read as their defaults.
  int recordVersion = 0;
  int reachedLevel = 0;      // the furthest level reached, from 0
  std::vector<int> stars;    // the best stars (0-3) per level won, by level
  bool soundOn = true;     // sound effects on (the settings screen)
  bool musicOn = true;     // music on
  bool vibrationOn = true; // vibration on, where the device has it
  std::vector<int> pillarMatsOwned; // bought materials (material 0 is always owned)
  std::vector<int> ropeMatsOwned;   // bought rope materials (material 0 is always owned)
  int pillarMat = 0; // the chosen materials, indices into GameConfig's lists
  int ropeMat = 0;   // the chosen rope material, an index into GameConfig::ropeMats

  // The layout this build writes (recordVersion); the data controller sets it at load.
  static constexpr int kRecordVersion = 1;

  // The stored JSON names, one per member.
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

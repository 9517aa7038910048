// Run-time settings kept in memory only: one instance for the whole run,
// made by the first Pool::Get<Game>().
#pragma once

namespace Vexa {

struct Game {
  bool isDebugReset = false; // while set, player data is not saved
  int emptyData = 0;
  float timeDelayFullAds = 0.0f; // seconds between full-screen ads (A/B test)
  int pillarMat = 0;             // index into GameConfig::pillarMats
  int ropeMat = 0;               // index into GameConfig::ropeMats
};

} // namespace Vexa

// Run-time settings kept in memory only: one instance for the whole run,
// made by the first Pool::Get<Game>().
#pragma once
#include "Engine/Json/Fields.h"

namespace Vexa {

struct Game {
  bool isDebugReset = false; // while set, player data is not saved
  int emptyData = 0;
  float timeDelayFullAds = 0.0f; // seconds between full-screen ads (A/B test)
  int pillarMat = 0;             // index into GameConfig::pillarMats
  int ropeMat = 0;               // index into GameConfig::ropeMats
  // The animations that only give feedback (a banner popping in, gold
  // flying, a camera shake); off in solver runs, whose presses must land
  // where nothing moves. Not a stored field.
  bool playFeedback = true;

  static void DescribeFields(Engine::FieldList<Game>& f) {
    f.Add("isDebugReset", &Game::isDebugReset);
    f.Add("emptyData", &Game::emptyData);
    f.Add("timeDelayFullAds", &Game::timeDelayFullAds);
    f.Add("pillarMat", &Game::pillarMat);
    f.Add("ropeMat", &Game::ropeMat);
  }
};

} // namespace Vexa

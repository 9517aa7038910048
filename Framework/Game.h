// Run-time settings kept in memory only: one instance for the whole run,
// made by the first Pool::Get<Game>().
#pragma once
#include "Engine/Json/Fields.h"

namespace Vexa {

// Read it with _BaseController::Game(); every holder shares the one
// instance, and it survives scene loads. Not stored: DescribeFields is for
// the cheat panel's view of it.
struct Game {
  bool isDebugReset = false; // while set (the cheat panel's reset), player data is not saved
  int emptyData = 0;         // a template value; nothing reads it
  float timeDelayFullAds = 0.0f; // seconds between full-screen ads (A/B test)
  int pillarMat = 0;             // index into GameConfig::pillarMats
  int ropeMat = 0;               // index into GameConfig::ropeMats
  // The animations that only give feedback (a banner popping in, gold
  // flying, a camera shake); off in solver runs, whose presses must land
  // where nothing moves. Not a stored field.
  bool playFeedback = true;

  // The fields as JSON names them (playFeedback is left out).
  static void DescribeFields(Engine::FieldList<Game>& f) {
    f.Add("isDebugReset", &Game::isDebugReset);
    f.Add("emptyData", &Game::emptyData);
    f.Add("timeDelayFullAds", &Game::timeDelayFullAds);
    f.Add("pillarMat", &Game::pillarMat);
    f.Add("ropeMat", &Game::ropeMat);
  }
};

} // namespace Vexa

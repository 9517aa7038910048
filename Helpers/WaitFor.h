// Wait objects for timed routines, made once and shared: one per distinct
// number of game seconds (kept for the whole run, never trimmed), one for
// the end of the frame and one for the next physics step.
//   co_await WaitFor::Seconds(0.5f);
#pragma once
#include "Engine/Core/Routine.h"

#include <functional>

class WaitFor {
public:
  // The wait of exactly `seconds` game seconds, made on the first request;
  // -0 is the same wait as 0. Throws std::invalid_argument for NaN.
  static const Engine::WaitForSeconds& Seconds(float seconds);
  // A routine that waits Seconds(seconds) and then calls `callback` once (an
  // empty callback is skipped). Start it on a component.
  static Engine::Routine Seconds(float seconds, std::function<void()> callback);
  static const Engine::WaitForEndOfFrame& EndOfFrame();
  static const Engine::WaitForFixedUpdate& FixedUpdate();
};

// One save for the whole run: the controllers that keep progress (the data
// controller's player record, the services hub's records, the daily
// missions) each register how they write their records into the stored
// preferences, and every save point (pause, quit, a claim, a draw) writes
// all of them and then saves the store once, so one transaction holds
// either all of the run's progress or none of it.
#pragma once
#include "Engine/Core/Object.h"

#include <functional>

namespace Vexa {

class SavePoint {
public:
  // Registers `write` (it puts `owner`'s records into the store, without
  // saving) for every later save point, until `owner` is destroyed; a second
  // registration of the same owner replaces the first.
  static void Add(const Engine::Object& owner, std::function<void()> write);
  // Writes every registered owner's records, in registration order, and
  // saves the store once. False (after the store's one error line) when that
  // save failed; the changes then stay pending for the next save point.
  static bool Save();
};

} // namespace Vexa

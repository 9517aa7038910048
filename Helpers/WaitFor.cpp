// WaitFor's cache: a map from seconds to its wait object, reserved for 100
// durations; its nodes never move, so handed-out references stay valid.
#include "Helpers/WaitFor.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace {
// Keeps each requested duration's wait for the whole run, so repeated waits reuse one object and
// the delayed callback can hold a reference to it across its suspension.
std::unordered_map<float, Engine::WaitForSeconds>& TimeIntervals() {
  static std::unordered_map<float, Engine::WaitForSeconds> intervals = [] {
    std::unordered_map<float, Engine::WaitForSeconds> map;
    map.reserve(100);
    return map;
  }();
  return intervals;
}

// The callback is taken by value so that it lives in the coroutine's frame until the wait ends.
Engine::Routine WaitThenCall(const Engine::WaitForSeconds& wait, std::function<void()> callback) {
  co_await wait;
  if (callback) callback();
}
} // namespace

const Engine::WaitForSeconds& WaitFor::Seconds(float seconds) {
  // NaN never equals itself, so each such request would add another entry.
  if (std::isnan(seconds)) throw std::invalid_argument("WaitFor::Seconds needs a number of seconds, not NaN");
  const float key = seconds == 0.0f ? 0.0f : seconds;
  return TimeIntervals().try_emplace(key, key).first->second;
}

Engine::Routine WaitFor::Seconds(float seconds, std::function<void()> callback) {
  // The wait is looked up before the routine is made, so NaN throws at this call.
  return WaitThenCall(Seconds(seconds), std::move(callback));
}

const Engine::WaitForEndOfFrame& WaitFor::EndOfFrame() {
  static const Engine::WaitForEndOfFrame endOfFrame;
  return endOfFrame;
}

const Engine::WaitForFixedUpdate& WaitFor::FixedUpdate() {
  static const Engine::WaitForFixedUpdate fixedUpdate;
  return fixedUpdate;
}

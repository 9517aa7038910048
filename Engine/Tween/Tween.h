// A handle to a running tween: set its ease, loops and completion call right
// after starting it, kill it, or ask whether it still runs. A default handle,
// or one whose tween ended, reads as inactive and ignores every call.
#pragma once
#include "Engine/Tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

enum class LoopType {
  Restart, // each loop starts again from the start value
  Yoyo,    // each loop runs back the way the previous one came
};

class Tween {
public:
  Tween() = default;
  explicit Tween(std::uint64_t id) : m_id(id) {}

  std::uint64_t id() const { return m_id; }
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  // Total number of runs; -1 loops forever, 0 and 1 both mean one run.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called once when the tween reaches its end, or is killed with `complete`.
  Tween& OnComplete(std::function<void()> call);

  // Ends the tween. With `complete` it first jumps to its end value and calls
  // its completion call (an endless loop ends where its current run ends).
  void Kill(bool complete = false);

  bool operator==(const Tween&) const = default;

private:
  std::uint64_t m_id = 0;
};

} // namespace Engine

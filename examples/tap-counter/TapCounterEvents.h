// The event names of the tap counter: a group, a dot and an upper-case word.
#pragma once
#include <string_view>

namespace TapCounter {

struct TapEvents {
  // Raised by the controller on every tap; its p0 carries the new count.
  static constexpr std::string_view TAP = "TapCounter.TAP";
};

} // namespace TapCounter

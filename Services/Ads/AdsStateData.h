// The state of one ad kind inside an ads module, and the shared operations
// that hand results to the caller on the main thread (through the
// main-thread dispatcher: at once on the main thread, else in the next frame).
#pragma once
#include "Services/Ads/AdsEventArgs.h"

#include <functional>
#include <string_view>

namespace Vexa {

struct AdsStateData {
  AdsCallback onLoad;
  AdsCallback onShow;
  std::function<void()> onClick;
  bool isLoading = false;
  bool isLoaded = false;
  bool isWaitToShow = false;

  // Clears the three flags; the callbacks stay.
  void Reset();

  // Runs `callback(param)` on the main thread, if `callback` is set.
  static void SafeInvoke(AdsCallback callback, AdsEventArgs param);
  // Runs `callback()` on the main thread, if it is set.
  static void SafeInvoke(std::function<void()> callback);
  // A plain log line.
  static void DebugLog(std::string_view s);
};

} // namespace Vexa

// Stops the outside SDKs' start-up attempts at the program's end.
#include "Engine/Sdk/SdkAttempts.h"

#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"

#include <cstdlib>
#include <mutex>

namespace Engine {

void StopSdkAttempts() {
  AppEventsSdk::Instance().StopAttempt();
  AttributionTracker::Instance().StopAttempt();
}

void StopSdkAttemptsAtExit() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    // Both SDKs made first, so that their own destruction is registered
    // before this and happens after it.
    AppEventsSdk::Instance();
    AttributionTracker::Instance();
    std::atexit(StopSdkAttempts);
  });
}

} // namespace Engine

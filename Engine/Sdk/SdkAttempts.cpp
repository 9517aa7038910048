// Stops the outside SDKs' start-up attempts at the program's end.
#include "Engine/Sdk/SdkAttempts.h"

#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"

namespace Engine {

void StopSdkAttempts() {
  AppEventsSdk::Instance().StopAttempt();
  AttributionTracker::Instance().StopAttempt();
}

} // namespace Engine

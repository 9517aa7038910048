// Reading the SDK keys of the settings.
#include "Engine/Sdk/SdkSettings.h"

#include "Engine/Platform/Settings.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"

namespace Engine {

// Reads the four settings into local options before either SDK is configured, so a getter that
// throws leaves both as they were. No latch is set, so the configured attempts end by their delay.
void ConfigureSdks(const Settings& settings) {
  SdkInitOptions appEvents;
  appEvents.delaySeconds = settings.GetDouble(SettingsKeys::AppEventsInitDelay);
  appEvents.fails = settings.GetBool(SettingsKeys::AppEventsInitFails);
  SdkInitOptions tracker;
  tracker.delaySeconds = settings.GetDouble(SettingsKeys::TrackerInitDelay);
  tracker.fails = settings.GetBool(SettingsKeys::TrackerInitFails);
  AppEventsSdk::Instance().Configure(appEvents);
  AttributionTracker::Instance().Configure(tracker);
}

} // namespace Engine

// The attribution sink's tracker set-up and ad events.
#include "Services/Analytics/KochavaAnalyticModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Sdk/AttributionTracker.h"

namespace Vexa {

// Configures and starts the shared attribution tracker on construction, then reports the two kinds
// of ad through it. The sink has no state of its own: both push methods fetch the same tracker
// instance and ask it whether it is ready.
KochavaAnalyticModule::KochavaAnalyticModule(const std::string& androidID, const std::string& iosID) {
  const bool android = Engine::Application::Platform() == Engine::RuntimePlatform::Android;
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  // The GUID, log level and attribution setting are all in place before Start, so the tracker
  // begins with them.
  tracker.SetAppGuid(android ? androidID : iosID);
  tracker.SetLogLevel(Engine::TrackerLogLevel::Info);
  tracker.SetRetrieveAttribution(true);
  tracker.Start();
}

void KochavaAnalyticModule::PushEventFullAd() {
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  // An ad shown before the tracker is ready is dropped, not queued for later.
  if (!tracker.IsInitialized()) return;
  Engine::Log::Info("kochava show full ad");
  tracker.SendEvent(Engine::TrackerEventType::AdView);
}

void KochavaAnalyticModule::PushEventRewardAd() {
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  if (!tracker.IsInitialized()) return;
  Engine::Log::Info("kochava show reward ad");
  tracker.SendEvent(Engine::TrackerEventType::Achievement);
}

} // namespace Vexa

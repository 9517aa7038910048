// The attribution sink's tracker set-up, ad events and waiting events.
#include "Services/Analytics/KochavaAnalyticModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Sdk/AttributionTracker.h"
#include "Engine/Threading/MainThreadDispatcher.h"

namespace Vexa {
namespace {
// Sends the events waiting in `outbox`, once the tracker has started.
void DeliverWaiting(AnalyticsOutbox& outbox) {
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  if (!tracker.IsInitialized()) return;
  outbox.Deliver(kAttributionSink, [&tracker](const OutboxEvent& event) {
    const auto type = Engine::TrackerEventTypeNamed(event.name);
    if (!type) {
      Engine::Log::Warning("Attribution outbox: unknown event \"" + event.name + "\" dropped");
      return true;
    }
    return tracker.SendEvent(event.id, *type);
  });
}
} // namespace

KochavaAnalyticModule::KochavaAnalyticModule(const std::string& androidID, const std::string& iosID,
                                             std::shared_ptr<AnalyticsOutbox> outbox)
    : m_Outbox(std::move(outbox)) {
  const bool android = Engine::Application::Platform() == Engine::RuntimePlatform::Android;
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  tracker.SetAppGuid(android ? androidID : iosID);
  tracker.SetLogLevel(Engine::TrackerLogLevel::Info);
  tracker.SetRetrieveAttribution(true);
  // The start completes on the tracker's thread; the outbox lives on the main
  // thread, possibly no longer by then.
  tracker.Start([waiting = std::weak_ptr<AnalyticsOutbox>(m_Outbox)] {
    Engine::MainThreadDispatcher::Instance().Enqueue([waiting] {
      if (auto outbox = waiting.lock()) DeliverWaiting(*outbox);
    });
  });
}

void KochavaAnalyticModule::PushCachedEvents() { DeliverWaiting(*m_Outbox); }

void KochavaAnalyticModule::PushEventFullAd() {
  Engine::Log::Info("kochava show full ad");
  Push(Engine::TrackerEventType::AdView);
}

void KochavaAnalyticModule::PushEventRewardAd() {
  Engine::Log::Info("kochava show reward ad");
  Push(Engine::TrackerEventType::Achievement);
}

void KochavaAnalyticModule::Push(Engine::TrackerEventType type) {
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  if (!tracker.IsInitialized()) {
    m_Outbox->Append(kAttributionSink, Engine::TrackerEventTypeName(type), 1, {});
    return;
  }
  DeliverWaiting(*m_Outbox); // those that waited go first
  tracker.SendEvent(type);
}

} // namespace Vexa

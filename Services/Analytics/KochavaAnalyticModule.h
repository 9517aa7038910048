// The attribution analytics sink: starts the attribution tracker with the app
// GUID of the platform and reports ad views and achievements; ordinary events
// and user properties do not go to it. An ad event before the tracker has
// started waits in the store's analytics outbox and is sent, once, when the
// tracker has started (in this run or a later one).
#pragma once
#include "Services/Analytics/AnalyticsOutbox.h"
#include "Services/Analytics/IAnalyticEvent.h"

#include <memory>
#include <string>

namespace Engine {
enum class TrackerEventType;
}

namespace Vexa {

class KochavaAnalyticModule final : public IAnalyticEvent {
public:
  // The GUID is `androidID` on Android, `iosID` elsewhere; the tracker is
  // configured with it (log level info, attribution retrieval on) and
  // started. Events wait in `outbox` (not null); what waits there is sent on
  // the main thread once the tracker has started.
  KochavaAnalyticModule(const std::string& androidID, const std::string& iosID,
                        std::shared_ptr<AnalyticsOutbox> outbox);

  void Init() override {}
  // Sends what waits, once the tracker has started.
  void PushCachedEvents() override;
  void PushEvent(std::string_view, float, const AnalyticParams&) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}

  // After a shown full-screen ad: an ad-view event.
  void PushEventFullAd();
  // After a shown reward ad: an achievement event.
  void PushEventRewardAd();

  std::vector<OutboxEvent> CachedEvents() const { return m_Outbox->Waiting(kAttributionSink); }

private:
  void Push(Engine::TrackerEventType type);

  std::shared_ptr<AnalyticsOutbox> m_Outbox;
};

} // namespace Vexa

// The app-events analytics sink: sends events through the app-events SDK and
// keeps those that arrive before the SDK is initialised in the store's
// analytics outbox, to send them, in arrival order, on the next flush after
// it is, in this run or a later one (each once, by its id).
#pragma once
#include "Services/Analytics/AnalyticsOutbox.h"
#include "Services/Analytics/IAnalyticEvent.h"

#include <memory>
#include <vector>

namespace Vexa {

class FBAnalyticEvent final : public IAnalyticEvent {
public:
  // Events wait in `outbox` (not null); what an earlier run left there is
  // sent at the first flush.
  explicit FBAnalyticEvent(std::shared_ptr<AnalyticsOutbox> outbox) : m_Outbox(std::move(outbox)) {}

  void Init() override {}
  void PushCachedEvents() override;
  // Not ready: "Push Facebook Event Failed: <name>" and stored with a copy of
  // `param`. Ready: "Push Facebook Event: <name>, <value>" and sent.
  void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
  void SetUserProperty(std::string_view, std::string_view) override {}

  std::vector<OutboxEvent> CachedEvents() const { return m_Outbox->Waiting(kAppEventsSink); }

private:
  std::shared_ptr<AnalyticsOutbox> m_Outbox;
};

} // namespace Vexa

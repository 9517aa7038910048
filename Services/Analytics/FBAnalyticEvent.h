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
  // The outbox lives in `store`; what an earlier run left there is sent at
  // the first flush.
  explicit FBAnalyticEvent(std::shared_ptr<IDataService> store) : m_Outbox(std::move(store)) {}

  void Init() override {}
  void PushCachedEvents() override;
  // Not ready: "Push Facebook Event Failed: <name>" and stored with a copy of
  // `param`. Ready: "Push Facebook Event: <name>, <value>" and sent.
  void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
  void SetUserProperty(std::string_view, std::string_view) override {}

  const std::vector<OutboxEvent>& CachedEvents() const { return m_Outbox.Events(); }

private:
  AnalyticsOutbox m_Outbox;
};

} // namespace Vexa

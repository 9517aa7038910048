// The app-events analytics sink: sends events through the app-events SDK and
// caches those that arrive before the SDK is initialised, to send them, in
// arrival order, on the next flush after it is.
#pragma once
#include "Services/Analytics/AnalyticEventData.h"
#include "Services/Analytics/IAnalyticEvent.h"

#include <vector>

namespace Vexa {

class FBAnalyticEvent final : public IAnalyticEvent {
public:
  void Init() override {}
  void PushCachedEvents() override;
  // Not ready: "Push Facebook Event Failed: <name>" and cached with a copy of
  // `param`. Ready: "Push Facebook Event: <name>, <value>" and sent.
  void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
  void SetUserProperty(std::string_view, std::string_view) override {}

  const std::vector<AnalyticEventData>& CachedEvents() const { return m_ListCachedEvents; }

private:
  std::vector<AnalyticEventData> m_ListCachedEvents;
};

} // namespace Vexa

// The logging analytics sink used in the editor and in builds without
// analytics: each event is one log line with the JSON of its parameters.
#pragma once
#include "Services/Analytics/IAnalyticEvent.h"

namespace Vexa {

class AnalyticEventMock final : public IAnalyticEvent {
public:
  void Init() override {}
  void PushCachedEvents() override {}
  // "AnalyticMockEvent <name>: {..}" (the value is not logged).
  void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
  // "AnalyticMock SetUserProperty: <name>; <property>".
  void SetUserProperty(std::string_view name, std::string_view property) override;
};

} // namespace Vexa

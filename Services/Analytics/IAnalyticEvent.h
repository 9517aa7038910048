// An analytics sink: receives every event and user property the services hub
// fans out. Operations in slot order.
#pragma once
#include "Services/Analytics/AnalyticParams.h"

#include <string_view>

namespace Vexa {

class IAnalyticEvent {
public:
  virtual ~IAnalyticEvent() = default;

  // Slot 0: called once by service start-up, after all sinks exist.
  virtual void Init() = 0;
  // Slot 1: sends whatever the sink kept while its SDK was not ready.
  virtual void PushCachedEvents() = 0;
  // Slot 2: sends one event.
  virtual void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) = 0;
  // Slot 3: sets a user property.
  virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
};

} // namespace Vexa

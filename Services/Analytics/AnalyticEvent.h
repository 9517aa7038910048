// Base of typed analytics events: a name, a value and a fresh parameter map,
// pushed through the services hub's PushEvent(AnalyticEvent&).
#pragma once
#include "Services/Analytics/AnalyticParams.h"

#include <string>

namespace Vexa {

// Derive one per event kind and override what differs; the hub copies the
// name, value and parameters at the push, so the event may be a temporary.
class AnalyticEvent {
public:
  virtual ~AnalyticEvent() = default;

  // The event name the sinks receive ("EVENT" unless overridden).
  virtual std::string Name() const { return "EVENT"; }
  // The event's value (1 unless overridden): a count or an amount.
  virtual float GetValue() const { return 1; }
  // A new empty map on every call unless overridden.
  virtual AnalyticParams GetParams() const { return {}; }

protected:
  // Only derived events are made.
  AnalyticEvent() = default;
};

} // namespace Vexa

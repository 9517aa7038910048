// Base of typed analytics events: a name, a value and a fresh parameter map,
// pushed through the services hub's PushEvent(AnalyticEvent&).
#pragma once
#include "Services/Analytics/AnalyticParams.h"

#include <string>

namespace Vexa {

class AnalyticEvent {
public:
  virtual ~AnalyticEvent() = default;

  virtual std::string Name() const { return "EVENT"; }
  virtual float GetValue() const { return 1; }
  // A new empty map on every call unless overridden.
  virtual AnalyticParams GetParams() const { return {}; }

protected:
  AnalyticEvent() = default;
};

} // namespace Vexa

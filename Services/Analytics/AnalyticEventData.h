// An analytics event kept until its SDK is ready: name, value and its own
// copy of the parameters as they were when it was first pushed.
#pragma once
#include "Services/Analytics/AnalyticParams.h"

#include <string>

namespace Vexa {

struct AnalyticEventData {
  std::string eventName;
  float value = 1;
  AnalyticParams param;
};

} // namespace Vexa

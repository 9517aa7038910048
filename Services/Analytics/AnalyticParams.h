// The parameter map of an analytics event: names in insertion order, each
// with a flag, a number or a text; the same map the app-events SDK takes.
#pragma once
#include "Engine/Sdk/EventParameters.h"

#include <functional>

namespace Vexa {

// One parameter's value: a flag, a number or a text.
using AnalyticValue = Engine::EventValue;
// Parameter name -> value, in insertion order (a name set again keeps its place).
using AnalyticParams = Engine::EventParameters;
// Extra parameters registered for one event name, computed at each push.
using AnalyticParamsFunc = std::function<AnalyticParams()>;

} // namespace Vexa

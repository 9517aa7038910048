// The parameter map of an analytics event: names in insertion order, each
// with a flag, a number or a text; the same map the app-events SDK takes.
#pragma once
#include "Engine/Sdk/EventParameters.h"

#include <functional>

namespace Vexa {

using AnalyticValue = Engine::EventValue;
using AnalyticParams = Engine::EventParameters;
// Extra parameters registered for one event name, computed at each push.
using AnalyticParamsFunc = std::function<AnalyticParams()>;

} // namespace Vexa

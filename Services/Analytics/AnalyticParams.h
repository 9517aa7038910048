// The parameters of an analytics event: names to untyped values, in the
// order they were added.
#pragma once
#include "Engine/Core/OrderedMap.h"

#include <any>
#include <functional>
#include <string>

namespace Vexa {

using AnalyticParams = Engine::OrderedMap<std::string, std::any>;
// Extra parameters registered for one event name, computed at each push.
using AnalyticParamsFunc = std::function<AnalyticParams()>;

} // namespace Vexa

// The log switch the cheat panel stores: one rule for the engine log's
// filter, used wherever the filter is set at start-up. Everything passes when
// the stored preferences hold "unityLogger.logEnabled" = 1 or the game runs
// in the editor; otherwise only warnings and above.
#pragma once
#include "Engine/Core/Log.h"

#include <string_view>

namespace Vexa::LogSwitch {

inline constexpr std::string_view LOG_ENABLED_KEY = "unityLogger.logEnabled";

Engine::LogFilter StoredFilter();
// Sets the engine log's filter to StoredFilter().
void Apply();

} // namespace Vexa::LogSwitch

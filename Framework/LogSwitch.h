// The log switch the cheat panel stores: one rule for the engine log's
// filter, used wherever the filter is set at start-up. Everything passes when
// the stored preferences hold "unityLogger.logEnabled" = 1 or the game runs
// in the editor; otherwise only warnings and above.
#pragma once
#include "Engine/Core/Log.h"

#include <string_view>

namespace Vexa::LogSwitch {

// The stored-preferences key of the switch (an int, 1 = every line passes).
inline constexpr std::string_view LOG_ENABLED_KEY = "unityLogger.logEnabled";

// The filter the stored switch and the editor flag ask for: Everything when
// LOG_ENABLED_KEY holds 1 or the game runs in the editor, otherwise
// WarningsAndAbove. Reads the stored preferences, so call it after they are
// open (from the event controller's start-up on).
Engine::LogFilter StoredFilter();
// Sets the engine log's filter to StoredFilter(); the event controller and
// the developer modules do at their start-up (the cheat panel's switch sets
// the filter itself and stores it for the next run).
void Apply();

} // namespace Vexa::LogSwitch

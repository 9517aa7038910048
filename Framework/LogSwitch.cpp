// The start-up log filter from the stored switch and the editor flag.
#include "Framework/LogSwitch.h"

#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"

namespace Vexa::LogSwitch {

Engine::LogFilter StoredFilter() {
  const bool stored = Engine::PlayerPrefs::HasKey(LOG_ENABLED_KEY) && Engine::PlayerPrefs::GetInt(LOG_ENABLED_KEY) == 1;
  return stored || Engine::Application::IsEditor() ? Engine::LogFilter::Everything
                                                   : Engine::LogFilter::WarningsAndAbove;
}

void Apply() { Engine::Log::SetFilter(StoredFilter()); }

} // namespace Vexa::LogSwitch

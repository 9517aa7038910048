// The outside SDKs' behaviour from the settings of the run:
// sdk.app_events.init_delay_s / init_fails and sdk.tracker.init_delay_s / init_fails.
#pragma once

namespace Engine {

class Settings;

// Configures the app-events SDK and the attribution tracker from `settings`.
// Throws SettingsError when a key is missing or of the wrong kind.
void ConfigureSdks(const Settings& settings);

} // namespace Engine

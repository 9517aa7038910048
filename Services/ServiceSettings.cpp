// Settings reads for the services; a failure is one error line and the
// fallback (an empty address fails its request as a network error).
#include "Services/ServiceSettings.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"

namespace Vexa::ServiceSettings {

namespace {
std::string Address(std::string_view key) {
  try {
    return Engine::Settings::Current().GetString(key);
  } catch (const std::exception& e) {
    Engine::Log::Error("Service setting " + std::string(key) + " unavailable: " + e.what());
    return {};
  }
}
} // namespace

std::string TimeServerUrl() { return Address(Engine::SettingsKeys::TimeServerUrl); }
std::string LocationUrl() { return Address(Engine::SettingsKeys::LocationUrl); }
std::string LocationCountryUrl() { return Address(Engine::SettingsKeys::LocationCountryUrl); }
std::string PrivacyPolicyUrl() { return Address(Engine::SettingsKeys::PrivacyPolicyUrl); }

double HttpTimeoutSeconds() {
  try {
    const double seconds = Engine::Settings::Current().GetDouble(Engine::SettingsKeys::HttpTimeout);
    if (seconds > 0) return seconds;
    Engine::Log::Warning("Setting http.timeout_s is not above zero; service requests use " +
                         std::to_string(static_cast<int>(kDefaultHttpTimeoutSeconds)) + " s");
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Service setting http.timeout_s unavailable: ") + e.what());
  }
  return kDefaultHttpTimeoutSeconds;
}

} // namespace Vexa::ServiceSettings

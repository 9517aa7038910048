// The plain store over Engine::PlayerPrefs.
#include "Services/Data/PrefsModule.h"

#include "Engine/Prefs/PlayerPrefs.h"

namespace Vexa {
using Engine::PlayerPrefs;

// Forwards each typed read and write straight to the platform preferences under the caller's own
// key, and leaves flags and record writing to the base class. Record reads are overridden to stop
// early on empty text.
PrefsModule::PrefsModule(std::shared_ptr<IJsonService> jsonService)
    : DataServiceBase(std::move(jsonService), "PrefsModule") {}

void PrefsModule::SetInt(std::string_view key, std::int32_t value) { PlayerPrefs::SetInt(key, value); }
void PrefsModule::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
void PrefsModule::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }

std::int32_t PrefsModule::GetInt(std::string_view key, std::int32_t defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue);
}

float PrefsModule::GetFloat(std::string_view key, float defaultValue) {
  return PlayerPrefs::GetFloat(key, defaultValue);
}

std::string PrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
  return PlayerPrefs::GetString(key, defaultValue);
}

bool PrefsModule::GetObject(std::string_view key, const JsonValueSlot& result) {
  const std::string text = GetString(key, "");
  // The JSON service accepts empty text for a shared_ptr and would report a successful read of an
  // empty pointer; here both pointer and value types report absent.
  if (text.empty()) return false;
  return ReadObject(key, text, result);
}

void PrefsModule::Save() { PlayerPrefs::Save(); }
bool PrefsModule::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

} // namespace Vexa

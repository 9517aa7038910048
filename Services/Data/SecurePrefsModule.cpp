// The device store over SecurityPrefs.
#include "Services/Data/SecurePrefsModule.h"

#include "Services/Data/SecurityPrefs.h"

namespace Vexa {

// Connects the shared data-service interface to the static SecurityPrefs functions, so callers of
// DataServiceBase get the device encoding without naming it. The calls here keep no state of their
// own: key names, enciphering and defaults are all settled in SecurityPrefs, and the JSON service
// is only handed to the base class.
SecurePrefsModule::SecurePrefsModule(std::shared_ptr<IJsonService> jsonService)
    : DataServiceBase(std::move(jsonService), "SecurePrefsModule") {}

void SecurePrefsModule::SetInt(std::string_view key, std::int32_t value) { SecurityPrefs::SetInt(key, value); }
void SecurePrefsModule::SetFloat(std::string_view key, float value) { SecurityPrefs::SetFloat(key, value); }

void SecurePrefsModule::SetString(std::string_view key, std::string_view value) {
  SecurityPrefs::SetString(key, value);
}

std::int32_t SecurePrefsModule::GetInt(std::string_view key, std::int32_t defaultValue) {
  return SecurityPrefs::GetInt(key, defaultValue);
}

float SecurePrefsModule::GetFloat(std::string_view key, float defaultValue) {
  return SecurityPrefs::GetFloat(key, defaultValue);
}

std::string SecurePrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
  return SecurityPrefs::GetString(key, defaultValue);
}

// The interface returns nothing, so the success flag of SecurityPrefs::Save ends here.
void SecurePrefsModule::Save() { SecurityPrefs::Save(); }
bool SecurePrefsModule::HasKey(std::string_view key) { return SecurityPrefs::HasKey(key); }

} // namespace Vexa

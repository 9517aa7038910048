// The editor store over PrefsUtility.
#include "Services/Data/SecurePrefsUtilModule.h"

#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/PrefsUtility.h"

namespace Vexa {

// Connects the data-service interface to the editor encoding in PrefsUtility, which does the
// encoding, decoding and choice of defaults. Its stored names begin with "ENC-", while the device
// store's are 32 hexadecimal characters, so the two stores never share an entry and a value
// written through one is not found through the other.
SecurePrefsUtilModule::SecurePrefsUtilModule(std::shared_ptr<IJsonService> jsonService)
    : DataServiceBase(std::move(jsonService), "SecurePrefsUtilModule") {}

void SecurePrefsUtilModule::SetInt(std::string_view key, std::int32_t value) {
  PrefsUtility::SetEncryptedInt(key, value);
}

void SecurePrefsUtilModule::SetFloat(std::string_view key, float value) {
  PrefsUtility::SetEncryptedFloat(key, value);
}

void SecurePrefsUtilModule::SetString(std::string_view key, std::string_view value) {
  PrefsUtility::SetEncryptedString(key, value);
}

std::int32_t SecurePrefsUtilModule::GetInt(std::string_view key, std::int32_t defaultValue) {
  return PrefsUtility::GetEncryptedInt(key, defaultValue);
}

float SecurePrefsUtilModule::GetFloat(std::string_view key, float defaultValue) {
  return PrefsUtility::GetEncryptedFloat(key, defaultValue);
}

std::string SecurePrefsUtilModule::GetString(std::string_view key, std::string_view defaultValue) {
  return PrefsUtility::GetEncryptedString(key, defaultValue);
}

// PrefsUtility has no save of its own; its entries are ordinary preferences, so the platform's
// save covers them.
void SecurePrefsUtilModule::Save() { Engine::PlayerPrefs::Save(); }
bool SecurePrefsUtilModule::HasKey(std::string_view key) { return PrefsUtility::IsHasEncryptedKey(key); }

} // namespace Vexa

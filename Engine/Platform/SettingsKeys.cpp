// The table of settings keys.
#include "Engine/Platform/SettingsKeys.h"

namespace Engine::SettingsKeys {

// Hands out one fixed table that pairs each settings key with the form its value must have and,
// for the fixed-length forms, the exact number of characters.
std::span<const SettingRule> All() {
  // Rows without a third value get length 0 from SettingRule, so a LowerHex or PrintableAscii row
  // must state its own.
  static constexpr SettingRule rules[] = {
      {TimeServerUrl, SettingKind::WebAddress},
      {LocationUrl, SettingKind::WebAddress},
      {LocationCountryUrl, SettingKind::WebAddress},
      {HttpTimeout, SettingKind::Seconds},
      {PrivacyPolicyUrl, SettingKind::WebAddress},
      {SecureCipherPassPhrase, SettingKind::LowerHex, 32},
      {SecureKeyPassPhrase, SettingKind::LowerHex, 32},
      {SecureSalt, SettingKind::LowerHex, 16},
      {EditorCipherKey, SettingKind::PrintableAscii, 32},
      {AppEventsInitDelay, SettingKind::Seconds},
      {AppEventsInitFails, SettingKind::Flag},
      {TrackerInitDelay, SettingKind::Seconds},
      {TrackerInitFails, SettingKind::Flag},
      {CheatAccessCode, SettingKind::Text},
      {CheatEnabled, SettingKind::Flag},
      {SheetsBaseUrl, SettingKind::WebAddress},
      {SheetsExampleUrl, SettingKind::WebAddress},
      {ImageMaxSide, SettingKind::Count},
      {ZipMaxUncompressedBytes, SettingKind::ByteCount},
  };
  // The span only points at the array, which outlives the call because it is static.
  return rules;
}

} // namespace Engine::SettingsKeys

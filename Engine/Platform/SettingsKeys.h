// The keys of the settings file (assets/settings.json) and what each value
// must look like; the loader checks a file against this table.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace Engine {

enum class SettingKind {
  Text,           // any string
  WebAddress,     // an http/https address with a host (IsWebAddress)
  Seconds,        // a finite number >= 0
  Count,          // a whole number from 1 to the int range
  ByteCount,      // a whole number >= 1 (at most 2^53)
  Flag,           // true or false
  LowerHex,       // exactly `length` characters 0-9a-f
  PrintableAscii, // exactly `length` characters from ' ' to '~'
};

struct SettingRule {
  std::string_view key; // dotted path through the file's nested objects
  SettingKind kind;
  std::size_t length = 0; // for LowerHex and PrintableAscii
};

namespace SettingsKeys {
inline constexpr std::string_view TimeServerUrl = "time_server.url";
inline constexpr std::string_view LocationUrl = "location.url";
inline constexpr std::string_view LocationCountryUrl = "location.country_url";
inline constexpr std::string_view HttpTimeout = "http.timeout_s";
inline constexpr std::string_view PrivacyPolicyUrl = "consent.privacy_policy_url";
inline constexpr std::string_view SecureCipherPassPhrase = "secure_prefs.cipher_pass_phrase";
inline constexpr std::string_view SecureKeyPassPhrase = "secure_prefs.key_pass_phrase";
inline constexpr std::string_view SecureSalt = "secure_prefs.salt";
inline constexpr std::string_view EditorCipherKey = "editor_prefs.cipher_key";
inline constexpr std::string_view AppEventsInitDelay = "sdk.app_events.init_delay_s";
inline constexpr std::string_view AppEventsInitFails = "sdk.app_events.init_fails";
inline constexpr std::string_view TrackerInitDelay = "sdk.tracker.init_delay_s";
inline constexpr std::string_view TrackerInitFails = "sdk.tracker.init_fails";
inline constexpr std::string_view CheatAccessCode = "cheat.access_code";
inline constexpr std::string_view CheatEnabled = "cheat.enabled";
inline constexpr std::string_view SheetsBaseUrl = "sheets.base_url";
inline constexpr std::string_view SheetsExampleUrl = "sheets.example_url";
inline constexpr std::string_view ImageMaxSide = "images.max_side";
inline constexpr std::string_view ZipMaxUncompressedBytes = "zip.max_uncompressed_bytes";

// Every key above with its kind, in file order.
std::span<const SettingRule> All();
} // namespace SettingsKeys

} // namespace Engine

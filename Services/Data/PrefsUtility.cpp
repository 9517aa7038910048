// The editor encoding and the plain helpers over the platform preferences.
#include "Services/Data/PrefsUtility.h"

#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"
#include "Services/Data/EditorTextCipher.h"

#include <algorithm>

namespace Vexa {
namespace {
using Engine::PlayerPrefs;

// Stores values in the platform preferences in two ways. The encrypted calls hide both key and
// value: the key name becomes a prefix plus its cipher text, and the value a type character plus
// its cipher text. The remaining helpers store flags, enumerations and durations readably under
// the key as given. Encrypted reads fall back to the default on damaged data, whereas the
// enumeration and duration reads throw.
const EditorTextCipher& Cipher() { return EditorTextCipher::Shared(); }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The stored value of `key` without its type character; empty when absent.
std::string StoredBody(std::string_view key) {
  std::string raw = PlayerPrefs::GetString(PrefsUtility::StoredKey(key), "");
  // Drops exactly one character, so each type prefix must stay one character long. Which type it
  // names is not checked here, so callers must read with the type they stored.
  if (!raw.empty()) raw.erase(0, 1);
  return raw;
}

void SetTyped(std::string_view key, std::string_view type, const std::string& cipher) {
  std::string value;
  value.reserve(type.size() + cipher.size());
  value.append(type).append(cipher);
  PlayerPrefs::SetString(PrefsUtility::StoredKey(key), value);
}

std::string PlainKey(std::string_view encryptedKey) {
  // The clamp keeps substr from throwing on a key shorter than the prefix; such a key leaves an
  // empty text to decrypt. The prefix itself is not compared here, which is why DecryptKey tests
  // it first.
  auto key = Cipher().DecryptText(encryptedKey.substr(std::min(encryptedKey.size(), PrefsUtility::KEY_PREFIX.size())));
  if (!key) throw PrefsUtility::InvalidOperation("Could not decrypt item, the key name is not an encrypted text");
  return std::move(*key);
}
} // namespace

bool PrefsUtility::IsEncryptedKey(std::string_view key) { return StartsWith(key, KEY_PREFIX); }

std::string PrefsUtility::DecryptKey(std::string_view encryptedKey) {
  if (!IsEncryptedKey(encryptedKey)) throw InvalidOperation(NO_PREFIX_MATCH);
  return PlainKey(encryptedKey);
}

std::string PrefsUtility::StoredKey(std::string_view key) {
  std::string stored(KEY_PREFIX);
  // Lookup relies on the cipher giving the same text for the same name each time. A random element
  // in the encryption would make stored keys impossible to find again.
  stored += Cipher().EncryptText(key);
  return stored;
}

void PrefsUtility::SetEncryptedFloat(std::string_view key, float value) {
  SetTyped(key, VALUE_FLOAT_PREFIX, Cipher().EncryptFloat(value));
}

void PrefsUtility::SetEncryptedInt(std::string_view key, std::int32_t value) {
  SetTyped(key, VALUE_INT_PREFIX, Cipher().EncryptInt(value));
}

void PrefsUtility::SetEncryptedString(std::string_view key, std::string_view value) {
  SetTyped(key, VALUE_STRING_PREFIX, Cipher().EncryptText(value));
}

// The value passed in only selects the type by its first character. The result is read again from
// the store under the decrypted key, so an entry no longer stored gives 0 or an empty text.
Engine::PrefValue PrefsUtility::GetEncryptedValue(std::string_view encryptedKey, std::string_view encryptedValue) {
  const std::string key = PlainKey(encryptedKey);
  if (StartsWith(encryptedValue, VALUE_FLOAT_PREFIX)) return GetEncryptedFloat(key, 0);
  if (StartsWith(encryptedValue, VALUE_INT_PREFIX)) return GetEncryptedInt(key, 0);
  if (StartsWith(encryptedValue, VALUE_STRING_PREFIX)) return GetEncryptedString(key, "");
  throw InvalidOperation(NO_PREFIX_MATCH);
}

bool PrefsUtility::IsHasEncryptedKey(std::string_view key) { return PlayerPrefs::HasKey(StoredKey(key)); }

float PrefsUtility::GetEncryptedFloat(std::string_view key, float defaultValue) {
  const std::string body = StoredBody(key);
  if (body.empty()) return defaultValue;
  // An undecipherable body counts as absent, the same as a missing key.
  return Cipher().DecryptFloat(body).value_or(defaultValue);
}

std::int32_t PrefsUtility::GetEncryptedInt(std::string_view key, std::int32_t defaultValue) {
  const std::string body = StoredBody(key);
  if (body.empty()) return defaultValue;
  return Cipher().DecryptInt(body).value_or(defaultValue);
}

std::string PrefsUtility::GetEncryptedString(std::string_view key, std::string_view defaultValue) {
  const std::string body = StoredBody(key);
  if (body.empty()) return std::string(defaultValue);
  auto text = Cipher().DecryptText(body);
  return text ? std::move(*text) : std::string(defaultValue);
}

void PrefsUtility::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool PrefsUtility::GetBool(std::string_view key, bool defaultValue) {
  // Asking HasKey first leaves no integer reserved as a marker, so a stored -1 reads as true here.
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, 0) != 0 : defaultValue;
}

void PrefsUtility::SetEnum(std::string_view key, std::int64_t value, EnumMembers type) {
  // The first member with the value wins, so when two names share a value the earlier one is
  // stored. A value without a name is kept as decimal text, which GetEnum can read back.
  for (const EnumMember& member : type)
    if (member.value == value) return PlayerPrefs::SetString(key, member.name);
  PlayerPrefs::SetString(key, Engine::NumberText::FormatInt(value));
}

std::int64_t PrefsUtility::GetEnum(std::string_view key, EnumMembers type, std::int64_t defaultValue) {
  const std::string text = PlayerPrefs::GetString(key, "");
  if (text.empty()) return defaultValue;
  // Names are tried before numbers and must match exactly, including case. A number is accepted
  // even if no member has that value.
  for (const EnumMember& member : type)
    if (member.name == text) return member.value;
  if (auto number = Engine::NumberText::ParseInt<std::int64_t>(text)) return *number;
  throw FormatError("Requested value '" + text + "' was not found in the enumeration");
}

void PrefsUtility::SetTimeSpan(std::string_view key, Engine::Duration value) {
  PlayerPrefs::SetString(key, Engine::FormatDuration(value));
}

Engine::Duration PrefsUtility::GetTimeSpan(std::string_view key, Engine::Duration defaultValue) {
  const std::string text = PlayerPrefs::GetString(key, "");
  if (text.empty()) return defaultValue;
  if (auto value = Engine::ParseDuration(text)) return *value;
  // Only missing or empty text gives the default; text that fails to parse is reported to the
  // caller.
  throw FormatError("String '" + text + "' was not recognized as a valid duration");
}

} // namespace Vexa

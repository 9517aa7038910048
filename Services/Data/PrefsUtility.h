// The editor encoding of stored preferences: key names "ENC-" + the editor
// text cipher of the key, values a type character ("0" float, "1" int,
// "2" text) + the cipher of the value, so a stored pair decodes without
// knowing its type. Also plain flag, enumeration and duration helpers.
// Static members only.
#pragma once
#include "Engine/Prefs/PrefsBackend.h"
#include "Engine/Time/Duration.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vexa {

// One named value of an enumeration.
struct EnumMember {
  std::string_view name;
  std::int64_t value;
};
using EnumMembers = std::span<const EnumMember>;

// An enumeration T usable with SetEnum/GetEnum specialises this with
// `static constexpr EnumMember members[] = {...};`.
template <class T> struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires { EnumNames<T>::members; };

class PrefsUtility {
public:
  static constexpr std::string_view KEY_PREFIX = "ENC-";
  static constexpr std::string_view VALUE_FLOAT_PREFIX = "0";
  static constexpr std::string_view VALUE_INT_PREFIX = "1";
  static constexpr std::string_view VALUE_STRING_PREFIX = "2";
  static constexpr const char* NO_PREFIX_MATCH =
      "Could not decrypt item, no match found in known encrypted key prefixes";

  // A stored pair that cannot be decoded (the message says why).
  class InvalidOperation : public std::logic_error {
  public:
    using std::logic_error::logic_error;
  };
  // An enumeration name or duration text that does not parse.
  class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
  };

  static bool IsEncryptedKey(std::string_view key);
  // The plain key of a stored key name. Throws InvalidOperation when the
  // name lacks "ENC-" or the rest is not the cipher of a text.
  static std::string DecryptKey(std::string_view encryptedKey);
  // The preference key under which `key` is stored: "ENC-" + cipher of key.
  static std::string StoredKey(std::string_view key);

  static void SetEncryptedFloat(std::string_view key, float value);
  static void SetEncryptedInt(std::string_view key, std::int32_t value);
  static void SetEncryptedString(std::string_view key, std::string_view value);
  // Decodes one stored pair (stored key name, stored value) by the value's
  // type character, reading the value again through the plain key. Throws
  // InvalidOperation for an unknown or missing type character or a key name
  // that does not decode.
  static Engine::PrefValue GetEncryptedValue(std::string_view encryptedKey, std::string_view encryptedValue);
  static bool IsHasEncryptedKey(std::string_view key);
  // The type character is not checked; a value that does not decode as the
  // asked type, or an empty stored value, reads as `defaultValue`.
  static float GetEncryptedFloat(std::string_view key, float defaultValue);
  static std::int32_t GetEncryptedInt(std::string_view key, std::int32_t defaultValue);
  static std::string GetEncryptedString(std::string_view key, std::string_view defaultValue);

  // Plain (unencoded) helpers.
  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);
  // Stores the member's name (the decimal value when it has none).
  static void SetEnum(std::string_view key, std::int64_t value, EnumMembers type);
  // The value named by the stored text (case-sensitive; a decimal text is
  // taken as the value itself), or `defaultValue` when nothing is stored.
  // Throws FormatError for any other text.
  static std::int64_t GetEnum(std::string_view key, EnumMembers type, std::int64_t defaultValue);
  template <NamedEnum T> static void SetEnum(std::string_view key, T value) {
    SetEnum(key, static_cast<std::int64_t>(value), EnumNames<T>::members);
  }
  template <NamedEnum T> static T GetEnum(std::string_view key, T defaultValue) {
    return static_cast<T>(GetEnum(key, EnumNames<T>::members, static_cast<std::int64_t>(defaultValue)));
  }
  static void SetTimeSpan(std::string_view key, Engine::Duration value);
  // Throws FormatError for a stored text that is not a duration.
  static Engine::Duration GetTimeSpan(std::string_view key, Engine::Duration defaultValue);
};

} // namespace Vexa

// The device encoding of stored preferences: key names are MD5 digests of the
// caller's key plus a derived salt text; values are the value text with its
// MD5 digest appended, AES-256-CBC enciphered and Base64 encoded, so a value
// changed outside the game reads as absent. Static members only.
#pragma once
#include "Engine/Crypto/Bytes.h"
#include "Services/Data/SecurityKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vexa {

class SecurityPrefs {
public:
  static constexpr int keySize = 256;   // AES key size in bits
  static constexpr int blockSize = 128; // AES block size in bits
  static constexpr int hashLen = 32;    // characters of the digest after every stored value

  // The key material, derived from the settings (Engine::Settings::Current)
  // on the first call of any operation and kept for the life of the process.
  static const SecurityKeys& Keys();

  // MD5 of the text's UTF-8 bytes as 32 lowercase hexadecimal characters.
  static std::string MakeHash(std::string_view text);
  // AES-256-CBC with PKCS#7 padding under Keys(); Decrypt gives nullopt for
  // cipher text that is not whole blocks or fails the padding check.
  static Engine::Crypto::Bytes Encrypt(Engine::Crypto::ByteView bytes);
  static std::optional<Engine::Crypto::Bytes> Decrypt(Engine::Crypto::ByteView bytes);
  // The same over texts: Base64 of the cipher text of the UTF-8 bytes; Decrypt
  // gives nullopt when the text is not valid Base64 or not valid cipher text.
  static std::string Encrypt(std::string_view text);
  static std::optional<std::string> Decrypt(std::string_view base64);

  // The preference key under which `key` is stored: MakeHash(key + saltForKey).
  static std::string StoredKey(std::string_view key);
  static void SetSecurityValue(std::string_view key, std::string_view value);
  // The stored value text, or "" when absent, undecodable or tampered with.
  static std::string GetSecurityValue(std::string_view key);
  // The value text of a stored value (deciphered, its digest checked), or
  // nothing when it does not decode or fails the digest test.
  static std::optional<std::string> DecodeStoredValue(std::string_view stored);
  static void DeleteKey(std::string_view key);
  // Deletes every preference of the game, encoded or not.
  static void DeleteAll();
  // Writes all preferences to disk; false (after one error line) when that failed.
  static bool Save();

  // Numbers are written in the invariant form ("." separator); reads also
  // take "," as the separator. A text that does not parse reads as `defaultValue`.
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetLong(std::string_view key, std::int64_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // False for a key whose value is absent, empty, or fails the digest test.
  static bool HasKey(std::string_view key);
};

} // namespace Vexa

// The device encoding over the platform preferences and the crypto facility.
#include "Services/Data/SecurityPrefs.h"

#include "Engine/Crypto/Aes.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/Digest.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"

namespace Vexa {
namespace {
using namespace Engine::Crypto;
namespace NumberText = Engine::NumberText;

template <class T> T ParsedOr(const std::optional<T>& parsed, T defaultValue) {
  return parsed ? *parsed : defaultValue;
}
} // namespace

const SecurityKeys& SecurityPrefs::Keys() {
  static const SecurityKeys keys = SecurityKeys::FromSettings(Engine::Settings::Current());
  return keys;
}

std::string SecurityPrefs::MakeHash(std::string_view text) { return Md5Hex(text); }

Bytes SecurityPrefs::Encrypt(ByteView bytes) {
  const SecurityKeys& keys = Keys();
  return Aes256CbcEncrypt(keys.key, keys.iv, bytes);
}

std::optional<Bytes> SecurityPrefs::Decrypt(ByteView bytes) {
  const SecurityKeys& keys = Keys();
  return Aes256CbcDecrypt(keys.key, keys.iv, bytes);
}

std::string SecurityPrefs::Encrypt(std::string_view text) { return Base64Encode(Encrypt(AsBytes(text))); }

std::optional<std::string> SecurityPrefs::Decrypt(std::string_view base64) {
  const auto cipher = Base64Decode(base64);
  if (!cipher) return std::nullopt;
  const auto plain = Decrypt(ByteView(*cipher));
  if (!plain) return std::nullopt;
  return AsText(*plain);
}

std::string SecurityPrefs::StoredKey(std::string_view key) {
  const SecurityKeys& keys = Keys();
  std::string salted;
  salted.reserve(key.size() + keys.saltForKey.size());
  salted.append(key).append(keys.saltForKey);
  return MakeHash(salted);
}

void SecurityPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(value.size() + hashLen);
  text.append(value).append(MakeHash(value));
  Engine::PlayerPrefs::SetString(StoredKey(key), Encrypt(std::string_view(text)));
}

std::string SecurityPrefs::GetSecurityValue(std::string_view key) {
  const std::string raw = Engine::PlayerPrefs::GetString(StoredKey(key), "");
  if (raw.empty()) return "";
  auto text = Decrypt(std::string_view(raw));
  if (!text || text->size() < static_cast<std::size_t>(hashLen)) return "";
  const std::string_view value = std::string_view(*text).substr(0, text->size() - hashLen);
  const std::string_view digest = std::string_view(*text).substr(text->size() - hashLen);
  if (MakeHash(value) != digest) return "";
  text->resize(value.size());
  return std::move(*text);
}

void SecurityPrefs::DeleteKey(std::string_view key) { Engine::PlayerPrefs::DeleteKey(StoredKey(key)); }
void SecurityPrefs::DeleteAll() { Engine::PlayerPrefs::DeleteAll(); }
bool SecurityPrefs::Save() { return Engine::PlayerPrefs::Save(); }

void SecurityPrefs::SetInt(std::string_view key, std::int32_t value) {
  SetSecurityValue(key, NumberText::FormatInt(value));
}

void SecurityPrefs::SetLong(std::string_view key, std::int64_t value) {
  SetSecurityValue(key, NumberText::FormatInt(value));
}

void SecurityPrefs::SetFloat(std::string_view key, float value) {
  SetSecurityValue(key, NumberText::FormatFloat(value));
}

void SecurityPrefs::SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }

std::int32_t SecurityPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const std::string text = GetSecurityValue(key);
  return text.empty() ? defaultValue : ParsedOr(NumberText::ParseInt<std::int32_t>(text), defaultValue);
}

std::int64_t SecurityPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  const std::string text = GetSecurityValue(key);
  return text.empty() ? defaultValue : ParsedOr(NumberText::ParseInt<std::int64_t>(text), defaultValue);
}

float SecurityPrefs::GetFloat(std::string_view key, float defaultValue) {
  const std::string text = GetSecurityValue(key);
  return text.empty() ? defaultValue : ParsedOr(NumberText::ParseFloat(text), defaultValue);
}

std::string SecurityPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string text = GetSecurityValue(key);
  return text.empty() ? std::string(defaultValue) : text;
}

bool SecurityPrefs::HasKey(std::string_view key) { return !GetSecurityValue(key).empty(); }

} // namespace Vexa

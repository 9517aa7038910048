// The device encoding over the platform preferences and the crypto facility.
#include "Services/Data/SecurityPrefs.h"

#include "Engine/Crypto/Aes.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/Digest.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"

#include <array>

namespace Vexa {
namespace {
using namespace Engine::Crypto;
namespace NumberText = Engine::NumberText;

// Stores typed values as enciphered text and reads them back, with one path for every type. A
// setter formats its value, SetSecurityValue appends the digest, enciphers and stores it under a
// digested name; a getter runs the same steps backwards through GetSecurityValue and
// DecodeStoredValue, then parses. A failure along the read path becomes an empty text, which the
// typed getters turn into the caller's default. The operations share the key material from Keys()
// and a joining buffer per thread.
template <class T> T ParsedOr(const std::optional<T>& parsed, T defaultValue) {
  return parsed ? *parsed : defaultValue;
}

// `a` followed by `b` in a buffer kept for the thread, so that digesting and
// enciphering a composed text does not allocate once the buffer has grown.
std::string_view Joined(std::string_view a, std::string_view b) {
  // The returned view points into this buffer and holds only until the next call on the same
  // thread, so use it up at once. Neither argument may be a view of an earlier result, because
  // assign overwrites it.
  thread_local std::string buffer;
  buffer.assign(a).append(b);
  return buffer;
}

// MakeHash's text in place, for the internal uses that need no string.
class HashText {
public:
  explicit HashText(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    const Md5Digest digest = Md5(AsBytes(text));
    for (std::size_t i = 0; i < digest.size(); ++i) {
      // High half first, two characters a byte: 0xa7 becomes "a7", and 16 digest bytes fill the 32
      // places.
      m_text[2 * i] = digits[digest[i] >> 4];
      m_text[2 * i + 1] = digits[digest[i] & 0x0f];
    }
  }
  // The view has no terminating zero and is valid only while this object lives; a temporary lasts
  // to the end of the full expression that uses it.
  std::string_view View() const { return {m_text.data(), m_text.size()}; }

private:
  std::array<char, SecurityPrefs::hashLen> m_text;
};

// HashText reads the joined text inside its constructor, so the buffer is free again on return.
HashText StoredKeyText(std::string_view key) { return HashText(Joined(key, SecurityPrefs::Keys().saltForKey)); }

// The stored string under `storedKey` without copying it; nullptr when absent
// or not a string.
const std::string* StoredString(std::string_view storedKey) {
  // The result points at the backend's own value, so read it before changing the store.
  const Engine::PrefValue* value = Engine::PlayerPrefs::Backend().Find(storedKey);
  return value ? std::get_if<std::string>(value) : nullptr;
}
} // namespace

const SecurityKeys& SecurityPrefs::Keys() {
  // Initialised once even when several threads arrive together. If FromSettings throws, nothing is
  // kept and the next call tries again.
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
  // The explicit ByteView selects the byte overload, which does the deciphering.
  const auto plain = Decrypt(ByteView(*cipher));
  if (!plain) return std::nullopt;
  return AsText(*plain);
}

std::string SecurityPrefs::StoredKey(std::string_view key) { return std::string(StoredKeyText(key).View()); }

void SecurityPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  // The digest covers the value alone and follows it. For "42" that is 2 + 32 = 34 bytes, padded
  // to 48 and written as 64 Base64 characters. This must be finished before the next line, where
  // StoredKeyText reuses the joining buffer.
  const std::string stored = Encrypt(Joined(value, HashText(value).View()));
  Engine::PlayerPrefs::SetString(StoredKeyText(key).View(), stored);
}

std::string SecurityPrefs::GetSecurityValue(std::string_view key) {
  const std::string* raw = StoredString(StoredKeyText(key).View());
  if (!raw || raw->empty()) return "";
  return DecodeStoredValue(*raw).value_or("");
}

std::optional<std::string> SecurityPrefs::DecodeStoredValue(std::string_view stored) {
  auto text = Decrypt(stored);
  // Without this test the unsigned subtraction below would wrap for a short text. Exactly 32
  // characters is accepted and means an empty value.
  if (!text || text->size() < static_cast<std::size_t>(hashLen)) return std::nullopt;
  const std::string_view value = std::string_view(*text).substr(0, text->size() - hashLen);
  const std::string_view digest = std::string_view(*text).substr(text->size() - hashLen);
  if (HashText(value).View() != digest) return std::nullopt;
  // The two views above point into this text, so it is cut only after the comparison. Shrinking
  // drops the digest in place and avoids a second string.
  text->resize(value.size());
  return text;
}

void SecurityPrefs::DeleteKey(std::string_view key) { Engine::PlayerPrefs::DeleteKey(StoredKeyText(key).View()); }
void SecurityPrefs::DeleteAll() { Engine::PlayerPrefs::DeleteAll(); }
bool SecurityPrefs::Save() { return Engine::PlayerPrefs::Save(); }

void SecurityPrefs::SetInt(std::string_view key, std::int32_t value) {
  SetSecurityValue(key, NumberText::FormatInt(value));
}

// Writes the same decimal text as SetInt; no type is stored with it, so the reader chooses the
// type.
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

// An empty stored text cannot be told from a missing one: after SetString(key, ""), a read with
// default "x" gives "x".
std::string SecurityPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string text = GetSecurityValue(key);
  return text.empty() ? std::string(defaultValue) : text;
}

// Deciphers and checks the whole value, so it costs about as much as a read.
bool SecurityPrefs::HasKey(std::string_view key) { return !GetSecurityValue(key).empty(); }

} // namespace Vexa

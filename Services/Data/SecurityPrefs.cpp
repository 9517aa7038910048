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

// The working set of the encoding, one per thread: the cipher contexts keyed
// once, and the buffers every call reuses, so that a set or a get allocates
// nothing once they have grown.
struct Codec {
  Aes256CbcCipher cipher{SecurityPrefs::Keys().key, SecurityPrefs::Keys().iv};
  std::string joined; // a key and the salt text, or a value and its digest text
  Bytes sealed;       // a cipher text
  std::string stored; // its Base64 text
  Bytes opened;       // a deciphered value and digest text
};

Codec& ThreadCodec() {
  thread_local Codec codec;
  return codec;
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

HashText StoredKeyText(Codec& codec, std::string_view key) {
  codec.joined.assign(key).append(SecurityPrefs::Keys().saltForKey);
  return HashText(codec.joined);
}

// The stored string under `storedKey` without copying it; nullptr when absent
// or not a string.
const std::string* StoredString(std::string_view storedKey) {
  const Engine::PrefValue* value = Engine::PlayerPrefs::Backend().Find(storedKey);
  return value ? std::get_if<std::string>(value) : nullptr;
}

// The value text of a stored text, in the codec's buffer (valid until its
// next use); nothing when it does not decode or fails the digest test.
std::optional<std::string_view> DecodedValue(Codec& codec, std::string_view stored) {
  if (!Base64DecodeInto(stored, codec.sealed) || !codec.cipher.Decrypt(codec.sealed, codec.opened) ||
      codec.opened.size() < static_cast<std::size_t>(SecurityPrefs::hashLen))
    return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(codec.opened.data()), codec.opened.size());
  const std::string_view value = text.substr(0, text.size() - SecurityPrefs::hashLen);
  if (HashText(value).View() != text.substr(value.size())) return std::nullopt;
  return value;
}

// The stored value text of `key` in the codec's buffer; "" when absent,
// undecodable or tampered with.
std::string_view ValueText(std::string_view key) {
  Codec& codec = ThreadCodec();
  const std::string* raw = StoredString(StoredKeyText(codec, key).View());
  if (!raw || raw->empty()) return {};
  return DecodedValue(codec, *raw).value_or(std::string_view{});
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
  Bytes out;
  ThreadCodec().cipher.Encrypt(bytes, out);
  return out;
}

std::optional<Bytes> SecurityPrefs::Decrypt(ByteView bytes) {
  Bytes out;
  if (!ThreadCodec().cipher.Decrypt(bytes, out)) return std::nullopt;
  return out;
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

std::string SecurityPrefs::StoredKey(std::string_view key) {
  return std::string(StoredKeyText(ThreadCodec(), key).View());
}

void SecurityPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  Codec& codec = ThreadCodec();
  const HashText digest(value);
  codec.joined.assign(value).append(digest.View());
  codec.cipher.Encrypt(AsBytes(codec.joined), codec.sealed);
  Base64EncodeInto(codec.sealed, codec.stored);
  Engine::PlayerPrefs::SetString(StoredKeyText(codec, key).View(), codec.stored);
}

std::string SecurityPrefs::GetSecurityValue(std::string_view key) { return std::string(ValueText(key)); }

std::optional<std::string> SecurityPrefs::DecodeStoredValue(std::string_view stored) {
  const auto value = DecodedValue(ThreadCodec(), stored);
  if (!value) return std::nullopt;
  return std::string(*value);
}

void SecurityPrefs::DeleteKey(std::string_view key) {
  Engine::PlayerPrefs::DeleteKey(StoredKeyText(ThreadCodec(), key).View());
}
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
  const std::string_view text = ValueText(key);
  return text.empty() ? defaultValue : ParsedOr(NumberText::ParseInt<std::int32_t>(text), defaultValue);
}

std::int64_t SecurityPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  const std::string_view text = ValueText(key);
  return text.empty() ? defaultValue : ParsedOr(NumberText::ParseInt<std::int64_t>(text), defaultValue);
}

float SecurityPrefs::GetFloat(std::string_view key, float defaultValue) {
  const std::string_view text = ValueText(key);
  return text.empty() ? defaultValue : ParsedOr(NumberText::ParseFloat(text), defaultValue);
}

std::string SecurityPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string_view text = ValueText(key);
  return std::string(text.empty() ? defaultValue : text);
}

bool SecurityPrefs::HasKey(std::string_view key) { return !ValueText(key).empty(); }

} // namespace Vexa

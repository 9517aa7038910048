// The editor text cipher over the crypto facility.
#include "Services/Data/EditorTextCipher.h"

#include "Engine/Crypto/Base64.h"
#include "Engine/Platform/Settings.h"

#include <array>
#include <bit>

namespace Vexa {
namespace {
using namespace Engine::Crypto;

// Encrypts text to Base64 and back, and carries 32-bit numbers through the same path by first
// turning them into a short Base64 text. A number is therefore Base64 coded twice, once inside the
// encryption and once outside, and DecryptWord undoes both layers. Decoding failures travel up as
// nullopt, so callers choose the fallback.
std::string WordText(std::uint32_t word) {
  const std::array<uint8_t, 4> bytes = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                        static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
  return Base64Encode(bytes);
}
} // namespace

const EditorTextCipher& EditorTextCipher::Shared() {
  // Built once; if the key is rejected the exception leaves the static uninitialised, and the next
  // call tries again.
  static const EditorTextCipher cipher = [] {
    const auto& text = Engine::Settings::Current().GetString(Engine::SettingsKeys::EditorCipherKey);
    const auto key = MakeAesKey(AsBytes(text));
    if (!key)
      throw Engine::SettingsError("Setting " + std::string(Engine::SettingsKeys::EditorCipherKey) +
                                  " must be 32 characters");
    return EditorTextCipher(*key);
  }();
  return cipher;
}

std::string EditorTextCipher::EncryptText(std::string_view text) const {
  return Base64Encode(Aes256EcbEncrypt(m_key, AsBytes(text)));
}

std::optional<std::string> EditorTextCipher::DecryptText(std::string_view base64) const {
  const auto cipher = Base64Decode(base64);
  if (!cipher) return std::nullopt;
  const auto plain = Aes256EcbDecrypt(m_key, *cipher);
  if (!plain) return std::nullopt;
  return AsText(*plain);
}

std::string EditorTextCipher::EncryptInt(std::int32_t value) const {
  // For 1 the bytes are 01 00 00 00, so the text encrypted is "AQAAAA==".
  return EncryptText(WordText(static_cast<std::uint32_t>(value)));
}

std::string EditorTextCipher::EncryptFloat(float value) const {
  // The bit pattern is stored, not a decimal text, so the float comes back exactly.
  return EncryptText(WordText(std::bit_cast<std::uint32_t>(value)));
}

std::optional<std::uint32_t> EditorTextCipher::DecryptWord(std::string_view base64) const {
  const auto text = DecryptText(base64);
  if (!text) return std::nullopt;
  const auto bytes = Base64Decode(*text);
  // The size check must come before the indexing below.
  if (!bytes || bytes->size() < 4) return std::nullopt;
  const Bytes& b = *bytes;
  // Widening each byte first keeps the shift by 24 out of a signed int's sign bit. The order
  // mirrors WordText.
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

std::optional<std::int32_t> EditorTextCipher::DecryptInt(std::string_view base64) const {
  const auto word = DecryptWord(base64);
  if (!word) return std::nullopt;
  return static_cast<std::int32_t>(*word);
}

std::optional<float> EditorTextCipher::DecryptFloat(std::string_view base64) const {
  const auto word = DecryptWord(base64);
  if (!word) return std::nullopt;
  return std::bit_cast<float>(*word);
}

} // namespace Vexa

// The editor store's text cipher: AES-256-ECB with PKCS#7 padding under a
// fixed key (the ASCII bytes of the editor_prefs.cipher_key setting), its
// cipher texts written as standard Base64. Integers and floats travel as the
// Base64 text of their 4 little-endian bytes. Decoding never reads past its
// input: anything that is not what the encoder writes gives nullopt.
#pragma once
#include "Engine/Crypto/Aes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vexa {

class EditorTextCipher {
public:
  explicit EditorTextCipher(const Engine::Crypto::AesKey& key) : m_key(key) {}

  // The cipher of this run, created from Engine::Settings::Current() on first
  // use. Throws Engine::SettingsError when the key setting is unusable.
  static const EditorTextCipher& Shared();

  std::string EncryptText(std::string_view text) const;
  std::optional<std::string> DecryptText(std::string_view base64) const;
  std::string EncryptInt(std::int32_t value) const;
  // nullopt unless the deciphered text is Base64 of at least 4 bytes; the
  // first 4 are read.
  std::optional<std::int32_t> DecryptInt(std::string_view base64) const;
  std::string EncryptFloat(float value) const;
  std::optional<float> DecryptFloat(std::string_view base64) const;

private:
  std::optional<std::uint32_t> DecryptWord(std::string_view base64) const;

  Engine::Crypto::AesKey m_key;
};

} // namespace Vexa

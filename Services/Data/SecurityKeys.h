// The key material of the device encoding: the text appended to caller keys
// before digesting, and the AES key and initialisation vector, all derived
// with PBKDF2-HMAC-SHA1 from the three secure_prefs build settings.
#pragma once
#include "Engine/Crypto/Aes.h"

#include <string>
#include <string_view>

namespace Engine {
class Settings;
}

namespace Vexa {

struct SecurityKeys {
  static constexpr int Iterations = 1000;

  std::string saltForKey; // Base64 of 16 derived bytes (24 characters)
  Engine::Crypto::AesKey key{};
  Engine::Crypto::AesIv iv{};

  // `salt` is the derivation salt as 8 bytes.
  static SecurityKeys Derive(std::string_view cipherPassPhrase, std::string_view keyPassPhrase,
                             Engine::Crypto::ByteView salt);
  // Derive from secure_prefs.cipher_pass_phrase, .key_pass_phrase and .salt
  // (16 lowercase hex characters). Throws Engine::SettingsError.
  static SecurityKeys FromSettings(const Engine::Settings& settings);
};

} // namespace Vexa

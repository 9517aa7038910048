// Derivation of the device encoding's key material.
#include "Services/Data/SecurityKeys.h"

#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/Digest.h"
#include "Engine/Platform/Settings.h"

#include <algorithm>
#include <optional>

namespace Vexa {
namespace {
using namespace Engine::Crypto;

// Turns two pass phrases and a hexadecimal salt from the settings into the texts and keys of the
// device encoding. FromSettings decodes the salt and passes it to Derive, which runs PBKDF2 once
// per pass phrase. The result is deterministic, and it must stay so: other settings, sizes or
// iteration counts give other stored names and keys, and earlier entries are no longer found.
constexpr std::size_t kSaltForKeyBytes = 16; // one AES block
constexpr std::size_t kKeyBytes = AesKey{}.size();
constexpr std::size_t kIvBytes = AesIv{}.size();

// Gives 0 to 15, or -1 as a mark outside that range; 'b' gives 98 - 97 + 10 = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of an even-length hexadecimal text; nullopt for any other text.
std::optional<Bytes> HexToBytes(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    // Tested before the shift, so that only real digits are combined: "3f" gives 3 << 4 | 15 = 63.
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return out;
}
} // namespace

SecurityKeys SecurityKeys::Derive(std::string_view cipherPassPhrase, std::string_view keyPassPhrase,
                                  ByteView salt) {
  SecurityKeys keys;
  const Bytes nameSalt = *Pbkdf2HmacSha1(AsBytes(keyPassPhrase), salt, Iterations, kSaltForKeyBytes);
  keys.saltForKey = Base64Encode(nameSalt);
  // One 48-byte stream: the key is bytes 0-31, the IV bytes 32-47.
  const Bytes stream = *Pbkdf2HmacSha1(AsBytes(cipherPassPhrase), salt, Iterations, kKeyBytes + kIvBytes);
  std::copy_n(stream.begin(), kKeyBytes, keys.key.begin());
  std::copy_n(stream.begin() + kKeyBytes, kIvBytes, keys.iv.begin());
  return keys;
}

SecurityKeys SecurityKeys::FromSettings(const Engine::Settings& settings) {
  using namespace Engine::SettingsKeys;
  const auto salt = HexToBytes(settings.GetString(SecureSalt));
  if (!salt) throw Engine::SettingsError("Setting " + std::string(SecureSalt) + " is not hexadecimal");
  return Derive(settings.GetString(SecureCipherPassPhrase), settings.GetString(SecureKeyPassPhrase), *salt);
}

} // namespace Vexa

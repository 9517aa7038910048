// AES-256 in CBC and ECB mode with PKCS#7 padding. Encryption cannot fail;
// decryption reports a cipher text of the wrong length or with bad padding as
// nullopt instead of returning garbage.
#pragma once
#include "Engine/Crypto/Bytes.h"

#include <array>
#include <optional>

namespace Engine::Crypto {

using AesKey = std::array<uint8_t, 32>;
using AesIv = std::array<uint8_t, 16>;

// nullopt unless `bytes` holds exactly 32 (key) or 16 (IV) bytes.
std::optional<AesKey> MakeAesKey(ByteView bytes);
std::optional<AesIv> MakeAesIv(ByteView bytes);

Bytes Aes256CbcEncrypt(const AesKey& key, const AesIv& iv, ByteView plain);
std::optional<Bytes> Aes256CbcDecrypt(const AesKey& key, const AesIv& iv, ByteView cipher);

Bytes Aes256EcbEncrypt(const AesKey& key, ByteView plain);
std::optional<Bytes> Aes256EcbDecrypt(const AesKey& key, ByteView cipher);

} // namespace Engine::Crypto

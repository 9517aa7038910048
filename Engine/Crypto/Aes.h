// AES-256 in CBC and ECB mode with PKCS#7 padding. Encryption cannot fail;
// decryption reports a cipher text of the wrong length or with bad padding as
// nullopt (or false) instead of returning garbage. Aes256CbcCipher keeps one
// key and IV ready for many messages.
#pragma once
#include "Engine/Crypto/Bytes.h"

#include <array>
#include <optional>

struct evp_cipher_ctx_st;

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

// AES-256-CBC under one key and IV for many messages, as Aes256CbcEncrypt and
// Aes256CbcDecrypt give them: the key schedules of both directions are made
// once, each message only starts the chain again from the IV, and the result
// goes into a buffer the caller keeps, so nothing is allocated once that
// buffer is large enough. One thread at a time.
class Aes256CbcCipher {
public:
  Aes256CbcCipher(const AesKey& key, const AesIv& iv);
  ~Aes256CbcCipher();
  Aes256CbcCipher(const Aes256CbcCipher&) = delete;
  Aes256CbcCipher& operator=(const Aes256CbcCipher&) = delete;

  // `out` becomes the cipher text of `plain`.
  void Encrypt(ByteView plain, Bytes& out);
  // `out` becomes the clear text of `cipher`; false, `out` unspecified, for a
  // cipher text that is not whole blocks or fails the padding check.
  bool Decrypt(ByteView cipher, Bytes& out);

private:
  evp_cipher_ctx_st* m_encrypt;
  evp_cipher_ctx_st* m_decrypt;
  AesIv m_iv;
};

} // namespace Engine::Crypto

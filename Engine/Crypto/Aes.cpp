// AES-256 CBC/ECB over OpenSSL's EVP interface. The cipher implementations are
// fetched once per process; each call of the functions uses its own cipher
// context, an Aes256CbcCipher keeps two for its life.
#include "Engine/Crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace Engine::Crypto {
namespace {

// Encrypts and decrypts whole in-memory buffers with AES-256. The public functions pick a
// process-wide cipher and pass key, IV and input to Run, decryption going through a length check
// first. Bad cipher text comes back as nullopt, while library failures and oversized input throw.
// The fetched ciphers are shared and kept for the life of the process; contexts are made per call.
const EVP_CIPHER* FetchOnce(const char* name) {
  const EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
  if (!cipher) throw std::runtime_error(std::string("AES: cipher unavailable: ") + name);
  return cipher;
}

const EVP_CIPHER* CbcCipher() {
  // The static is initialised once, even with several threads. If the fetch throws, it stays
  // uninitialised and the next call tries again.
  static const EVP_CIPHER* cipher = FetchOnce("AES-256-CBC");
  return cipher;
}

const EVP_CIPHER* EcbCipher() {
  static const EVP_CIPHER* cipher = FetchOnce("AES-256-ECB");
  return cipher;
}

// Lets unique_ptr free the context on each way out of Run, including the throws and the early
// nullopt.
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs the whole input through the cipher in one pass; nullopt when the final
// block fails its padding check (decryption only).
std::optional<Bytes> Run(const EVP_CIPHER* cipher, bool encrypt, const AesKey& key, const uint8_t* iv,
                         ByteView input) {
  // OpenSSL takes and reports lengths as int; the margin of 32 leaves room for the padding block,
  // so written + last cannot overflow.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - 32) throw std::length_error("AES: input too large");
  std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv, encrypt ? 1 : 0, nullptr) != 1)
    throw std::runtime_error("AES: cipher set-up failed");
  // Padding adds 1 to 16 bytes. A 20-byte plain text gets a 36-byte buffer, Update writes 16
  // bytes, Final another 16, and the result is cut to 32.
  Bytes out(input.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw std::runtime_error("AES: cipher update failed");
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    if (encrypt) throw std::runtime_error("AES: cipher final failed");
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

bool WholeBlocks(ByteView input) { return !input.empty() && input.size() % 16 == 0; }

std::optional<Bytes> Decrypt(const EVP_CIPHER* cipher, const AesKey& key, const uint8_t* iv, ByteView input) {
  if (!WholeBlocks(input)) return std::nullopt;
  return Run(cipher, false, key, iv, input);
}

// A context holding the key schedule of one direction.
EVP_CIPHER_CTX* KeyedContext(const AesKey& key, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx || EVP_CipherInit_ex2(ctx, CbcCipher(), key.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    throw std::runtime_error("AES: cipher set-up failed");
  }
  return ctx;
}

// One message through a keyed context: the chain started again from `iv`
// (the key schedule kept), the whole input, the final block; false when that
// block fails its padding check.
bool RunKeyed(EVP_CIPHER_CTX* ctx, const AesIv& iv, ByteView input, Bytes& out) {
  if (input.size() > static_cast<std::size_t>(INT_MAX) - 32) throw std::length_error("AES: input too large");
  if (EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv.data(), -1, nullptr) != 1)
    throw std::runtime_error("AES: cipher set-up failed");
  out.resize(input.size() + 16);
  int written = 0;
  if (EVP_CipherUpdate(ctx, out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw std::runtime_error("AES: cipher update failed");
  int last = 0;
  if (EVP_CipherFinal_ex(ctx, out.data() + written, &last) != 1) return false;
  out.resize(static_cast<std::size_t>(written + last));
  return true;
}

} // namespace

Aes256CbcCipher::Aes256CbcCipher(const AesKey& key, const AesIv& iv)
    : m_encrypt(KeyedContext(key, true)), m_decrypt(nullptr), m_iv(iv) {
  try {
    m_decrypt = KeyedContext(key, false);
  } catch (...) {
    EVP_CIPHER_CTX_free(m_encrypt);
    throw;
  }
}

Aes256CbcCipher::~Aes256CbcCipher() {
  EVP_CIPHER_CTX_free(m_encrypt);
  EVP_CIPHER_CTX_free(m_decrypt);
}

void Aes256CbcCipher::Encrypt(ByteView plain, Bytes& out) {
  if (!RunKeyed(m_encrypt, m_iv, plain, out)) throw std::runtime_error("AES: cipher final failed");
}

bool Aes256CbcCipher::Decrypt(ByteView cipher, Bytes& out) {
  return WholeBlocks(cipher) && RunKeyed(m_decrypt, m_iv, cipher, out);
}

std::optional<AesKey> MakeAesKey(ByteView bytes) {
  // Exact length only: shorter input is not padded and longer input is not cut.
  if (bytes.size() != AesKey{}.size()) return std::nullopt;
  AesKey key;
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

std::optional<AesIv> MakeAesIv(ByteView bytes) {
  if (bytes.size() != AesIv{}.size()) return std::nullopt;
  AesIv iv;
  std::copy(bytes.begin(), bytes.end(), iv.begin());
  return iv;
}

Bytes Aes256CbcEncrypt(const AesKey& key, const AesIv& iv, ByteView plain) {
  // The dereference relies on Run never returning nullopt when encrypting; it throws instead.
  return *Run(CbcCipher(), true, key, iv.data(), plain);
}

std::optional<Bytes> Aes256CbcDecrypt(const AesKey& key, const AesIv& iv, ByteView cipher) {
  return Decrypt(CbcCipher(), key, iv.data(), cipher);
}

Bytes Aes256EcbEncrypt(const AesKey& key, ByteView plain) {
  // ECB takes no IV, hence the null pointer.
  return *Run(EcbCipher(), true, key, nullptr, plain);
}

std::optional<Bytes> Aes256EcbDecrypt(const AesKey& key, ByteView cipher) {
  return Decrypt(EcbCipher(), key, nullptr, cipher);
}

} // namespace Engine::Crypto

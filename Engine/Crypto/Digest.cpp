// MD5 through OpenSSL's MD5 functions and PBKDF2-HMAC-SHA1 through its EVP
// KDF interface (fetched once per process). MD5 does not go through EVP: on
// OpenSSL 3.0 every EVP digest init makes its provider context again, an
// allocation per digest, even on a kept EVP_MD_CTX; the direct functions,
// deprecated in 3.0 but in every 3.x release, digest on the stack.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "Engine/Crypto/Digest.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/md5.h>
#include <openssl/params.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace Engine::Crypto {
namespace {

EVP_KDF* Pbkdf2Implementation() {
  static EVP_KDF* kdf = [] {
    EVP_KDF* fetched = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
    if (!fetched) throw std::runtime_error("PBKDF2: unavailable");
    return fetched;
  }();
  return kdf;
}

// Frees the derivation context on each exit, including when the derivation throws.
struct KdfContextFree {
  void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
};

} // namespace

Md5Digest Md5(ByteView data) {
  static_assert(sizeof(Md5Digest) == MD5_DIGEST_LENGTH);
  Md5Digest digest;
  MD5_CTX ctx;
  if (MD5_Init(&ctx) != 1 || MD5_Update(&ctx, data.data(), data.size()) != 1 ||
      MD5_Final(digest.data(), &ctx) != 1)
    throw std::runtime_error("MD5: digest failed");
  return digest;
}

std::string Md5Hex(std::string_view text) { return ToHex(Md5(AsBytes(text))); }

std::optional<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  if (iterations < 1 || length == 0) return std::nullopt;
  std::unique_ptr<EVP_KDF_CTX, KdfContextFree> ctx(EVP_KDF_CTX_new(Pbkdf2Implementation()));
  if (!ctx) throw std::runtime_error("PBKDF2: context failed");
  // A writable array because the parameter constructor takes a non-const char pointer; the size 0
  // passed with it makes OpenSSL measure the string itself.
  char digest[] = "SHA1";
  uint64_t iter = static_cast<uint64_t>(iterations);
  int pkcs5 = 1; // plain RFC 2898: no minimum salt, key or iteration sizes
  // The entries hold pointers, not copies, so digest, iter, pkcs5 and the caller's buffers must
  // stay alive until the derive call returns. The const_casts only satisfy the constructor's
  // signature; these are inputs that get read.
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<uint8_t*>(password.data()),
                                        password.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<uint8_t*>(salt.data()), salt.size()),
      OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iter),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
      OSSL_PARAM_construct_end(),
  };
  // The buffer's size is the requested key length: the derive call fills all of it.
  Bytes out(length);
  if (EVP_KDF_derive(ctx.get(), out.data(), out.size(), params) != 1)
    throw std::runtime_error("PBKDF2: derivation failed");
  return out;
}

} // namespace Engine::Crypto

// Costs of the stored-data path: the raw AES and MD5 work through OpenSSL
// (the limit the encoded stores are measured against), the same work through
// Engine::Crypto, and a player record's JSON dump and parse.
#include "Engine/Crypto/Aes.h"
#include "Engine/Crypto/Digest.h"
#include "Engine/Json/Json.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

namespace {

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
const unsigned char kIv[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

// One AES-256-CBC encryption of a value of state.range(0) bytes plus the MD5
// of the value, straight through EVP with the algorithms fetched once.
void BM_RawAesMd5(benchmark::State& state) {
  const std::string value(static_cast<std::size_t>(state.range(0)), 'v');
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  unsigned char out[96];
  unsigned char digest[16];
  for (auto _ : state) {
    unsigned int digestLength = 0;
    EVP_Digest(value.data(), value.size(), digest, &digestLength, md5, nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    EVP_EncryptInit_ex2(ctx, cipher, kKey, kIv, nullptr);
    EVP_EncryptUpdate(ctx, out, &written, reinterpret_cast<const unsigned char*>(value.data()),
                      static_cast<int>(value.size()));
    EVP_EncryptFinal_ex(ctx, out + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(digest);
  }
  EVP_MD_free(md5);
  EVP_CIPHER_free(cipher);
}
BENCHMARK(BM_RawAesMd5)->Arg(16)->Arg(64);

// The same work through Engine::Crypto (byte vectors in and out).
void BM_EngineAesMd5(benchmark::State& state) {
  using namespace Engine::Crypto;
  const std::string value(static_cast<std::size_t>(state.range(0)), 'v');
  AesKey key;
  AesIv iv;
  std::copy(std::begin(kKey), std::end(kKey), key.begin());
  std::copy(std::begin(kIv), std::end(kIv), iv.begin());
  for (auto _ : state) {
    benchmark::DoNotOptimize(Md5(AsBytes(value)));
    benchmark::DoNotOptimize(Aes256CbcEncrypt(key, iv, AsBytes(value)));
  }
}
BENCHMARK(BM_EngineAesMd5)->Arg(16)->Arg(64);

struct PlayerSecret {
  std::string lastVersion = "1.0";
  bool isNoAds = false;
  int gold = 5;
  int level = 2;
  static void DescribeFields(Engine::FieldList<PlayerSecret>& f) {
    f.Add("lastVersion", &PlayerSecret::lastVersion);
    f.Add("isNoAds", &PlayerSecret::isNoAds);
    f.Add("gold", &PlayerSecret::gold);
    f.Add("level", &PlayerSecret::level);
  }
};

// Dump a player record to compact JSON and parse it back.
void BM_JsonPlayerSecret(benchmark::State& state) {
  PlayerSecret secret;
  for (auto _ : state) {
    const std::string text = Engine::Json::ToJson(secret);
    secret = Engine::Json::FromJson<PlayerSecret>(text);
    benchmark::DoNotOptimize(secret.gold);
  }
}
BENCHMARK(BM_JsonPlayerSecret);

} // namespace

// Costs of the stored-data path: the raw AES and MD5 work through OpenSSL
// (the limit the device store is measured against, with fresh contexts per
// message and with kept ones), the same work through
// Engine::Crypto, set and get through the device store, its one-time key
// derivation, and a player record's JSON dump and parse.
#include "Engine/Crypto/Aes.h"
#include "Engine/Crypto/Digest.h"
#include "Engine/Json/Json.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/SecurePrefsModule.h"
#include "Services/Data/SecurityKeys.h"

#include <benchmark/benchmark.h>
#define OPENSSL_SUPPRESS_DEPRECATED // MD5_Init and co., as Engine::Crypto::Md5 uses them
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <string>
#include <vector>

namespace {

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
const unsigned char kIv[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};

// The AES and MD5 work of one encoded set and get of a value of
// state.range(0) bytes, straight through EVP with the algorithms fetched once:
// the key name's digest (set and get), the value's digest (written, then
// checked), one encryption of value plus digest text and one decryption.
// With `keptContexts`, as the device store does it: the two keyed cipher
// contexts made once, each message only restarting the chain from the IV, and
// MD5 on the stack through the MD5 functions; without, fresh contexts and key
// schedules per message.
void RawAesMd5(benchmark::State& state, bool keptContexts) {
  const std::string key = "level" + std::string(24, 's'); // a key and its 24-character salt text
  const std::string value(static_cast<std::size_t>(state.range(0)), 'v');
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  EVP_CIPHER_CTX* keyed[2] = {EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_new()}; // decrypt, encrypt
  for (int encrypt : {0, 1})
    EVP_CipherInit_ex2(keyed[encrypt], cipher, kKey, nullptr, encrypt, nullptr);
  const auto digest = [&](const void* data, std::size_t size, unsigned char* out) {
    unsigned int length = 0;
    if (!keptContexts) {
      EVP_Digest(data, size, out, &length, md5, nullptr);
      return;
    }
    MD5_CTX ctx;
    MD5_Init(&ctx);
    MD5_Update(&ctx, data, size);
    MD5_Final(out, &ctx);
  };
  const auto run = [&](bool encrypt, const unsigned char* in, int size, unsigned char* out) {
    EVP_CIPHER_CTX* ctx = keptContexts ? keyed[encrypt ? 1 : 0] : EVP_CIPHER_CTX_new();
    int written = 0, last = 0;
    if (keptContexts)
      EVP_CipherInit_ex2(ctx, nullptr, nullptr, kIv, -1, nullptr);
    else
      EVP_CipherInit_ex2(ctx, cipher, kKey, kIv, encrypt ? 1 : 0, nullptr);
    EVP_CipherUpdate(ctx, out, &written, in, size);
    EVP_CipherFinal_ex(ctx, out + written, &last);
    if (!keptContexts) EVP_CIPHER_CTX_free(ctx);
    return written + last;
  };
  std::vector<unsigned char> clear(value.size() + 32), sealed(value.size() + 48), opened(value.size() + 48);
  std::copy(value.begin(), value.end(), clear.begin());
  unsigned char keyDigest[16], valueDigest[16];
  for (auto _ : state) {
    digest(key.data(), key.size(), keyDigest);
    digest(value.data(), value.size(), valueDigest);
    const int sealedSize = run(true, clear.data(), static_cast<int>(clear.size()), sealed.data());
    digest(key.data(), key.size(), keyDigest);
    const int openedSize = run(false, sealed.data(), sealedSize, opened.data());
    digest(opened.data(), static_cast<std::size_t>(openedSize) - 32, valueDigest);
    benchmark::DoNotOptimize(keyDigest);
    benchmark::DoNotOptimize(valueDigest);
  }
  for (EVP_CIPHER_CTX* ctx : keyed)
    EVP_CIPHER_CTX_free(ctx);
  EVP_MD_free(md5);
  EVP_CIPHER_free(cipher);
}
void BM_RawAesMd5(benchmark::State& state) { RawAesMd5(state, false); }
BENCHMARK(BM_RawAesMd5)->Arg(6)->Arg(64);
void BM_RawAesMd5KeptContexts(benchmark::State& state) { RawAesMd5(state, true); }
BENCHMARK(BM_RawAesMd5KeptContexts)->Arg(6)->Arg(64);

// The same work through Engine::Crypto (byte vectors in and out).
void BM_EngineAesMd5(benchmark::State& state) {
  using namespace Engine::Crypto;
  const std::string key = "level" + std::string(24, 's'); // a key and its 24-character salt text
  const std::string clear(static_cast<std::size_t>(state.range(0)) + 32, 'v');
  AesKey aesKey;
  AesIv iv;
  std::copy(std::begin(kKey), std::end(kKey), aesKey.begin());
  std::copy(std::begin(kIv), std::end(kIv), iv.begin());
  for (auto _ : state) {
    benchmark::DoNotOptimize(Md5(AsBytes(key)));
    benchmark::DoNotOptimize(Md5(AsBytes(clear).first(clear.size() - 32)));
    const Bytes sealed = Aes256CbcEncrypt(aesKey, iv, AsBytes(clear));
    benchmark::DoNotOptimize(Md5(AsBytes(key)));
    const auto opened = Aes256CbcDecrypt(aesKey, iv, sealed);
    benchmark::DoNotOptimize(Md5(ByteView(*opened).first(opened->size() - 32)));
  }
}
BENCHMARK(BM_EngineAesMd5)->Arg(6)->Arg(64);

// One set and get of an int through the device store (the int's text is 6
// characters, as BM_RawAesMd5/6).
void BM_SecureSetGetInt(benchmark::State& state) {
  Vexa::SecurePrefsModule store(std::make_shared<Vexa::JsonSerializerModule>());
  Vexa::IDataService& data = store;
  data.SetInt("level", 1); // the key material is derived before timing
  std::int32_t value = 123456;
  for (auto _ : state) {
    data.SetInt("level", value);
    value = data.GetInt("level", 0);
    benchmark::DoNotOptimize(value);
  }
  Engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_SecureSetGetInt);

// One set and get of a 64-character text through the device store (as
// BM_RawAesMd5/64).
void BM_SecureSetGetString64(benchmark::State& state) {
  Vexa::SecurePrefsModule store(std::make_shared<Vexa::JsonSerializerModule>());
  Vexa::IDataService& data = store;
  data.SetInt("name", 1);
  const std::string value(64, 'v');
  for (auto _ : state) {
    data.SetString("name", value);
    benchmark::DoNotOptimize(data.GetString("name", ""));
  }
  Engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_SecureSetGetString64);

// The device store's two PBKDF2-HMAC-SHA1 derivations (1000 iterations each),
// which run once per process, on the first use of the store.
void BM_KeyDerivation(benchmark::State& state) {
  const Engine::Settings& settings = Engine::Settings::Current();
  for (auto _ : state)
    benchmark::DoNotOptimize(Vexa::SecurityKeys::FromSettings(settings));
}
BENCHMARK(BM_KeyDerivation);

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

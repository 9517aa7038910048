// Set and get through the device store allocate nothing once its buffers and
// the stored slots exist, neither through operator new nor inside OpenSSL:
// the cipher contexts are kept and MD5 runs on the stack. A text read back is
// the one allocation, the string it returns.
// vexa-test: alloc-counter
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/SecurePrefsModule.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace {
std::atomic<std::size_t> g_opensslAllocations{0};
void* CountedMalloc(std::size_t size, const char*, int) {
  ++g_opensslAllocations;
  return std::malloc(size);
}
void* CountedRealloc(void* block, std::size_t size, const char*, int) {
  ++g_opensslAllocations;
  return std::realloc(block, size);
}
void CountedFree(void* block, const char*, int) { std::free(block); }
// Installed while the program starts. OpenSSL refuses once it has allocated,
// which it has when a library loaded with the program initialised it first
// (libssl does when the program loads it at start-up, as the sanitizer build
// does): then only operator new is counted.
const bool g_opensslCounted = CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree) == 1;
} // namespace

TEST(DeviceStoreAlloc, SteadySetsAndGetsAllocateNothing) {
  Engine::PlayerPrefs::Use(nullptr);
  Vexa::SecurePrefsModule store(std::make_shared<Vexa::JsonSerializerModule>());
  const std::string text(64, 'v');
  const auto round = [&](std::int32_t value) {
    store.SetInt("level", value);
    EXPECT_EQ(store.GetInt("level", 0), value);
    store.SetString("name", text);
    EXPECT_TRUE(store.HasKey("name"));
    EXPECT_FALSE(store.HasKey("absent"));
  };
  round(1); // the key material, the contexts, the buffers and the two slots
  {
    VexaTest::AllocationScope scope;
    const std::size_t opensslBefore = g_opensslAllocations;
    for (std::int32_t value = 2; value < 50; ++value) round(value * 1000);
    EXPECT_EQ(scope.Count(), 0u);
    if (g_opensslCounted) {
      EXPECT_EQ(g_opensslAllocations - opensslBefore, 0u);
    }
  }
  VexaTest::AllocationScope scope;
  const std::string back = store.GetString("name", "");
  EXPECT_EQ(scope.Count(), 1u);
  EXPECT_EQ(back, text);
  Engine::PlayerPrefs::Use(nullptr);
  if (!g_opensslCounted) GTEST_SKIP() << "OpenSSL was initialised before its allocation counter: not counted";
}

// The three stores behind IDataService: flag reads, record reads with their
// defaults, the record text they store, and Load. The same cases run over the
// plain, device and editor stores.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Data/SecurePrefsModule.h"
#include "Services/Data/SecurePrefsUtilModule.h"
#include "Services/Data/SecurityPrefs.h"

#include "support/SampleRecord.h"

#include <gtest/gtest.h>

using Engine::PlayerPrefs;

namespace {
using VexaTest::SampleSecret;

// The exact text for the record {"1.0", true, 250, 3}: no spaces, and a fixed order of fields. It
// checks both the stored text and the record written out again after reading.
constexpr const char* kSecretText = R"({"lastVersion":"1.0","isNoAds":true,"gold":250,"level":3})";

// The tests below run once per store type. The preferences are global, so they are replaced before
// and after each test to keep values from leaking between stores.
template <class Module> class DataModule : public ::testing::Test {
protected:
  void SetUp() override { PlayerPrefs::Use(nullptr); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }
  Module store{std::make_shared<Vexa::JsonSerializerModule>()};
};

using Modules = ::testing::Types<Vexa::PrefsModule, Vexa::SecurePrefsModule, Vexa::SecurePrefsUtilModule>;
TYPED_TEST_SUITE(DataModule, Modules);

// GetBool reads the flag as an integer, and -1 stands for "not set". Any other value tried counts
// as true unless it is 0.
TYPED_TEST(DataModule, FlagReadsTreatMinusOneAsTheDefault) {
  // The base class depends on the template parameter, so its member is found only through this.
  auto& store = this->store;
  EXPECT_TRUE(store.GetBool("flag", true));
  EXPECT_FALSE(store.GetBool("flag", false));
  const std::pair<int, bool> stored[] = {{0, false}, {1, true}, {2, true}, {-5, true}};
  for (const auto& [value, expected] : stored) {
    store.SetInt("flag", value);
    // The default passed is the opposite of the expected answer, so a read that fell back to it
    // would fail the check. For 0 the default is true and the result must be false.
    EXPECT_EQ(store.GetBool("flag", !expected), expected) << value;
  }
  store.SetInt("flag", -1);
  EXPECT_TRUE(store.GetBool("flag", true));
  EXPECT_FALSE(store.GetBool("flag", false));
  store.SetBool("flag", true);
  // The default 9 is neither 0 nor 1, so the result must come from the store.
  EXPECT_EQ(store.GetInt("flag", 9), 1);
  store.SetBool("flag", false);
  EXPECT_EQ(store.GetInt("flag", 9), 0);
}

TYPED_TEST(DataModule, TypedValuesRoundTripAndMissingKeysGiveDefaults) {
  auto& store = this->store;
  store.SetInt("i", -42);
  store.SetFloat("f", 0.1f);
  // Text outside ASCII, so a store that handles bytes or encodes its values must bring multi-byte
  // characters back unchanged.
  store.SetString("s", "ключ");
  EXPECT_EQ(store.GetInt("i", 0), -42);
  // The comparison is exact: a store that keeps floats as text needs enough digits to give back
  // the same float.
  EXPECT_EQ(store.GetFloat("f", 5.f), 0.1f);
  EXPECT_EQ(store.GetString("s", ""), "ключ");
  EXPECT_TRUE(store.HasKey("i"));
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing", "d"), "d");
  store.Save();
}

TYPED_TEST(DataModule, RecordsRoundTripAsTheirCompactText) {
  auto& store = this->store;
  SampleSecret secret{"1.0", true, 250, 3};
  store.SetObject("PlayerData", secret);
  EXPECT_EQ(store.GetString("PlayerData", ""), kSecretText);
  // The default is a null pointer, so a non-null result proves that the stored record was read.
  const auto read = store.GetObject("PlayerData", std::shared_ptr<SampleSecret>());
  ASSERT_TRUE(read);
  EXPECT_EQ(Engine::Json::ToJson(*read), kSecretText);
  // A value type reads too.
  const Engine::DateTime when(637'356'000'000'000'000, Engine::DateTimeKind::Utc);
  store.SetObject("when", when);
  EXPECT_EQ(store.GetObject("when", Engine::DateTime()), when);
}

TYPED_TEST(DataModule, MissingNullAndInvalidRecordsGiveTheDefaultInstance) {
  auto& store = this->store;
  // Comparing shared pointers compares addresses, so the checks below ask for this very instance
  // back, not for an equal record.
  const auto fallback = std::make_shared<SampleSecret>();
  // Five ticks differ from a default DateTime, so a fallback to the type's own default would be
  // noticed.
  const Engine::DateTime fallbackDate(5);
  EXPECT_EQ(store.GetObject("PlayerData", fallback), fallback);
  EXPECT_EQ(store.GetObject("PlayerData", fallbackDate), fallbackDate);
  Engine::ScopedLogCapture log;
  // In order: JSON null, text that is not JSON, a field of the wrong type, an array where an
  // object is expected, and an object cut short. None may throw or give a half-filled record.
  for (const char* text : {"null", "not json", R"({"gold":"many"})", "[1,2]", "{"}) {
    store.SetString("PlayerData", text);
    EXPECT_EQ(store.GetObject("PlayerData", fallback), fallback) << text;
    EXPECT_EQ(store.GetObject("PlayerData", fallbackDate), fallbackDate) << text;
  }
  EXPECT_TRUE(log->ContainsSubstring("the value of \"PlayerData\" does not read as the record asked for"));
}

// A null must not turn into an empty value of the requested type: a record, a vector, a map and a
// string each come back as the caller's non-empty default.
TYPED_TEST(DataModule, AStoredNullGivesTheCallersDefaultForEveryKindOfValue) {
  auto& store = this->store;
  store.SetString("k", "null");
  const SampleSecret record{"9.9", true, 1, 2};
  // The records are compared through their JSON text, which covers every field written.
  EXPECT_EQ(Engine::Json::ToJson(store.GetObject("k", record)), Engine::Json::ToJson(record));
  EXPECT_EQ(store.GetObject("k", std::vector<int>{4, 5}), (std::vector<int>{4, 5}));
  EXPECT_EQ(store.GetObject("k", std::map<std::string, int>{{"a", 1}}), (std::map<std::string, int>{{"a", 1}}));
  EXPECT_EQ(store.GetObject("k", std::string("fallback")), "fallback");
  store.SetString("k", " null "); // JSON null with white space around it
  EXPECT_EQ(store.GetObject("k", std::string("fallback")), "fallback");
}

// Load accepts a callback but does not run it, so callers must not wait for it. A null one is
// accepted too.
TYPED_TEST(DataModule, LoadNeverCallsItsCallback) {
  bool called = false;
  this->store.Load([&] { called = true; });
  this->store.Load(nullptr);
  EXPECT_FALSE(called);
}

TEST(DataModules, EveryStoreNeedsAJsonService) {
  EXPECT_THROW(Vexa::PrefsModule(nullptr), std::invalid_argument);
  EXPECT_THROW(Vexa::SecurePrefsModule(nullptr), std::invalid_argument);
  EXPECT_THROW(Vexa::SecurePrefsUtilModule(nullptr), std::invalid_argument);
}

// The three stores share one set of preferences and the same key here, yet keep three values. This
// works because each writes under a different stored name.
TEST(DataModules, StoresKeepTheirValuesApart) {
  PlayerPrefs::Use(nullptr);
  auto json = std::make_shared<Vexa::JsonSerializerModule>();
  Vexa::PrefsModule plain(json);
  Vexa::SecurePrefsModule device(json);
  Vexa::SecurePrefsUtilModule editor(json);
  plain.SetInt("level", 1);
  device.SetInt("level", 2);
  editor.SetInt("level", 3);
  EXPECT_EQ(plain.GetInt("level", 0), 1);
  EXPECT_EQ(device.GetInt("level", 0), 2);
  EXPECT_EQ(editor.GetInt("level", 0), 3);
  // Three entries for one key: no store overwrote another's.
  EXPECT_EQ(PlayerPrefs::Backend().Entries().size(), 3u);
  // Two instances over the same preferences see the same data.
  EXPECT_EQ(Vexa::SecurePrefsModule(json).GetInt("level", 0), 2);
  // A device record edited outside the game reads as the default record.
  device.SetObject("PlayerData", SampleSecret{});
  // The device store does not use the plain key, so StoredKey gives the name under which the raw
  // text is found.
  std::string stored = PlayerPrefs::GetString(Vexa::SecurityPrefs::StoredKey("PlayerData"));
  // Swapping to B when the character is already A makes sure that the text really changes. Index 3
  // needs a stored text of at least four characters.
  stored[3] = stored[3] == 'A' ? 'B' : 'A';
  PlayerPrefs::SetString(Vexa::SecurityPrefs::StoredKey("PlayerData"), stored);
  const auto fallback = std::make_shared<SampleSecret>();
  EXPECT_EQ(device.GetObject("PlayerData", fallback), fallback);
  // This is a plain TEST without the fixture, so it has to put the preferences back itself.
  PlayerPrefs::Use(nullptr);
}

} // namespace

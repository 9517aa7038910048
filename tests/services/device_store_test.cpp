// The device encoding against texts computed outside our code, its tamper
// detection, and its typed reads. The key material comes from the checkout's
// assets/settings.json (secure_prefs.*).
#include "Engine/Crypto/Base64.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/SecurityPrefs.h"

#include <gtest/gtest.h>

#include <limits>

using Engine::PlayerPrefs;
using Vexa::SecurityPrefs;

namespace {

// python3 -c "import hashlib,base64; print(base64.b64encode(hashlib.pbkdf2_hmac('sha1',
//   b'd7c1749ea9df387c8fdd0743867e8c4a', bytes.fromhex('60cf57f9027f238e'), 1000, 16)).decode())"
constexpr const char* kSaltForKey = "QFdGFrUFXA4B7SGoMKdsFA==";
// python3 -c "import hashlib; print(hashlib.pbkdf2_hmac('sha1', b'6eadbb5a29aa6f70ad121babf941abb7',
//   bytes.fromhex('60cf57f9027f238e'), 1000, 48).hex())"  -> key = bytes 0-31, iv = bytes 32-47
constexpr const char* kKeyHex = "532ffd1868d8a9a7298885880acc5c54e112e0aaa73fb1257d544d8af5f15ad7";
// The derivation gives 48 bytes in one run: the first 32 are the AES-256 key and the last 16 the
// initial vector, so the two constants change together.
constexpr const char* kIvHex = "25744b585e1c4ece8d11c817daaeea16";

// Holds the two expected texts as literals worked out with openssl, so the round trip cannot hide
// a change of format that writing and reading share.
struct StoredPair {
  const char* key;
  const char* value;
  const char* storedKey;   // printf '%s' "$key$kSaltForKey" | openssl dgst -md5
  const char* storedValue; // printf '%s%s' "$v" "$(printf '%s' "$v" | openssl dgst -md5 -r | cut -c1-32)" |
                           //   openssl enc -aes-256-cbc -K $kKeyHex -iv $kIvHex -base64 -A
};

// For level the clear text is "42" plus a 32-character digest, 34 bytes; padding fills it to 48
// bytes, which is 64 Base64 characters. The Cyrillic pair takes 8 UTF-8 bytes for its four
// letters, so it also fixes that keys and values are treated as bytes.
const StoredPair kPairs[] = {
    {"level", "42", "df792f88d8419ed6415c1079cd9f2ae2",
     "8Td07cwPjqpbnzlUhEzW3TRS5zCtZj88oRfdx3mKTEIWx7gJdSrnRyNbqpff6+13"},
    {"PlayerData", R"({"lastVersion":"1.0","isNoAds":false,"gold":250,"level":3})",
     "0354e03ad6e7554e8e47000f7cf34490",
     "VQNys4cM78g1VurZtsVy3lp+w3Q2FwSHNBn6jXXxweLqfqikg1OAUlri8Ic/iwY1VjU3YnPWGPm2ZFVJeuSwOs4GWywnbbLfwb+yT/"
     "KpJ7UU3FodpyhjjLa9IxnFbYLz"},
    {"ключ", "ключ", "40f7f8ada3aea7ec9b302a180128146e",
     "cM/NhXuBa86YPDCBVjr6ykPqzn+K/zRFov5+C3tYb56DxZn873fQw1ZQF9Bdc2tC"},
};

// Each test starts from a store without entries, which the exact entry counts below rely on; the
// reset in TearDown keeps entries from reaching the next test.
class DeviceStore : public ::testing::Test {
protected:
  void SetUp() override { PlayerPrefs::Use(nullptr); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  // Writes text under the digested key name without enciphering it, so a test can plant damaged or
  // hand-made content and then read it through the normal calls.
  static void StoreRaw(std::string_view key, std::string_view raw) {
    PlayerPrefs::SetString(SecurityPrefs::StoredKey(key), raw);
  }
};

// Compares the derived material with fixed constants, so it holds only while the settings keep the
// password, salts and iteration count used in the commands above. Different settings would make
// values already stored unreadable.
TEST_F(DeviceStore, KeyMaterialIsDerivedFromTheSettings) {
  const auto& keys = SecurityPrefs::Keys();
  EXPECT_EQ(keys.saltForKey, kSaltForKey);
  EXPECT_EQ(Engine::Crypto::ToHex(keys.key), kKeyHex);
  EXPECT_EQ(Engine::Crypto::ToHex(keys.iv), kIvHex);
}

// Looks at the raw entries before reading back: a matching round trip alone would also pass if
// both directions changed in the same way.
TEST_F(DeviceStore, StoredKeysAndValuesAreByteExact) {
  for (const auto& pair : kPairs) {
    SecurityPrefs::SetString(pair.key, pair.value);
    const auto entries = PlayerPrefs::Backend().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, pair.storedKey) << pair.key;
    EXPECT_EQ(std::get<std::string>(entries[0].value), pair.storedValue) << pair.key;
    EXPECT_EQ(SecurityPrefs::GetString(pair.key, "?"), pair.value);
    // Without this the second pair would find two entries, and the size check and entries[0] would
    // no longer speak of the pair just written.
    PlayerPrefs::DeleteAll();
  }
  // Numbers reach the same stored text as their invariant decimal text.
  SecurityPrefs::SetInt("level", 42);
  EXPECT_EQ(PlayerPrefs::GetString(kPairs[0].storedKey), kPairs[0].storedValue);
  SecurityPrefs::SetLong("level", 42);
  EXPECT_EQ(PlayerPrefs::GetString(kPairs[0].storedKey), kPairs[0].storedValue);
}

// The name is an MD5 digest in lower-case hex, 16 bytes giving 32 characters. It must be the same
// at each call, since a value is found again only by recomputing its name, and it depends on the
// case of the key.
TEST_F(DeviceStore, StoredKeyNameIsAStableDigestThatHidesTheKey) {
  const std::string name = SecurityPrefs::StoredKey("PlayerData");
  EXPECT_EQ(name.size(), 32u);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(name.find("PlayerData"), std::string::npos);
  EXPECT_EQ(SecurityPrefs::StoredKey("PlayerData"), name);
  EXPECT_NE(SecurityPrefs::StoredKey("playerdata"), name);
  // This is the well-known MD5 of empty input, which shows that MakeHash itself adds no salt; the
  // salt enters only where the key name is built.
  EXPECT_EQ(SecurityPrefs::MakeHash(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(DeviceStore, EveryOneCharacterChangeOfAStoredValueReadsAsAbsent) {
  SecurityPrefs::SetString("gold", "250");
  const std::string stored = PlayerPrefs::GetString(SecurityPrefs::StoredKey("gold"));
  // Besides the 64 Base64 characters and the padding sign it holds characters outside that
  // alphabet, so both decoding failures and changed cipher bytes are met.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=.-_ \n";
  int variants = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    for (char c : alphabet) {
      // Putting the same character back would leave the value intact, and it would rightly read as
      // 250.
      if (c == stored[i]) continue;
      std::string changed = stored;
      changed[i] = c;
      StoreRaw("gold", changed);
      ASSERT_FALSE(SecurityPrefs::HasKey("gold")) << changed;
      ASSERT_EQ(SecurityPrefs::GetInt("gold", -1), -1) << changed;
      ++variants;
    }
  }
  // "250" and its digest are 35 bytes, enciphered to 48 and stored as 64 characters. Each position
  // has 69 other characters in the alphabet, 4416 variants in all, so the bound of 3840 catches a
  // loop that skips too much.
  EXPECT_GT(variants, 64 * 60);
  // Restoring the untouched text must bring 250 back, which shows that the changes caused the
  // failures and not the key or the way of writing.
  StoreRaw("gold", stored);
  EXPECT_EQ(SecurityPrefs::GetInt("gold", -1), 250);
}

TEST_F(DeviceStore, ChangedClearTextFailsTheDigest) {
  // Re-enciphered clear text with one character changed, as an editor with
  // the key would write it: the value, or its digest.
  const std::string value = "250";
  const std::string clear = value + SecurityPrefs::MakeHash(value);
  // Positions 0 to 2 are the value and 3 to 34 its digest; a change on either side must break the
  // match between them.
  for (std::size_t i = 0; i < clear.size(); ++i) {
    std::string changed = clear;
    // Picks a character that differs from the present one in each case: "250" becomes "050", "200"
    // and "251" in turn.
    changed[i] = changed[i] == '0' ? '1' : '0';
    StoreRaw("gold", SecurityPrefs::Encrypt(std::string_view(changed)));
    EXPECT_EQ(SecurityPrefs::GetString("gold", "default"), "default") << changed;
  }
}

TEST_F(DeviceStore, UndecodableStoredValuesReadAsAbsent) {
  const std::string wholeBlocks = Engine::Crypto::Base64Encode(Engine::Crypto::Bytes(32, 0x5a));
  const std::string shortCipher = Engine::Crypto::Base64Encode(Engine::Crypto::Bytes(15, 0x5a));
  const std::string shortClear = SecurityPrefs::Encrypt(std::string_view("0123456789abcdef0123456789abcde"));
  const std::string digestOnly = SecurityPrefs::Encrypt(SecurityPrefs::MakeHash(""));
  // The cases fail at different stages: "QUJD" is valid Base64 but only three bytes, the 15 bytes
  // miss a full AES block, the 32 bytes have a valid length but meaningless content, and the 31
  // clear characters are one short of a digest. The last has a correct digest over an empty value
  // and still counts as absent.
  const std::string cases[] = {"not base64!", "QUJD", shortCipher, wholeBlocks, shortClear, digestOnly};
  for (const auto& raw : cases) {
    StoreRaw("k", raw);
    EXPECT_FALSE(SecurityPrefs::HasKey("k")) << raw;
    EXPECT_EQ(SecurityPrefs::GetString("k", "d"), "d") << raw;
    EXPECT_EQ(SecurityPrefs::GetFloat("k", 5.f), 5.f) << raw;
  }
  // An integer preference under the stored key is no string: absent too.
  PlayerPrefs::SetInt(SecurityPrefs::StoredKey("k"), 7);
  EXPECT_EQ(SecurityPrefs::GetInt("k", -3), -3);
}

// The entry does exist in the store, but an empty value is treated like no value on reading, so
// callers get their default and cannot tell the two apart.
TEST_F(DeviceStore, EmptyTextIsStoredButReadsAsAbsent) {
  SecurityPrefs::SetString("name", "");
  EXPECT_TRUE(PlayerPrefs::HasKey(SecurityPrefs::StoredKey("name")));
  EXPECT_EQ(SecurityPrefs::GetString("name", "x"), "x");
  EXPECT_FALSE(SecurityPrefs::HasKey("name"));
}

// The key and initial vector are fixed and the key name is no part of the clear text, so equal
// values give equal stored text under different names.
TEST_F(DeviceStore, SameValueGivesTheSameStoredText) {
  SecurityPrefs::SetString("a", "same");
  SecurityPrefs::SetString("b", "same");
  EXPECT_EQ(PlayerPrefs::GetString(SecurityPrefs::StoredKey("a")),
            PlayerPrefs::GetString(SecurityPrefs::StoredKey("b")));
}

// Values are kept as text whichever setter wrote them, so a getter of another type parses that
// text and falls back to its default when it does not fit.
TEST_F(DeviceStore, TypedReadsShareOneKeySpace) {
  SecurityPrefs::SetFloat("f", 0.1f);
  EXPECT_EQ(SecurityPrefs::GetString("f", ""), "0.1");
  EXPECT_EQ(SecurityPrefs::GetFloat("f", 5.f), 0.1f);
  SecurityPrefs::SetFloat("f", 12345678.f);
  // Floats are written with seven significant digits, so 12345678 is rounded in the store and the
  // text stands for 12345680.
  EXPECT_EQ(SecurityPrefs::GetString("f", ""), "1.234568E+07");

  SecurityPrefs::SetString("n", "12");
  EXPECT_EQ(SecurityPrefs::GetInt("n", 0), 12);
  SecurityPrefs::SetInt("n", -7);
  EXPECT_EQ(SecurityPrefs::GetString("n", ""), "-7");
  SecurityPrefs::SetLong("n", std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(SecurityPrefs::GetLong("n", 0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(SecurityPrefs::GetInt("n", 9), 9); // out of range for an int

  // A value written under a culture with a decimal comma still reads.
  SecurityPrefs::SetString("c", "2,5");
  EXPECT_EQ(SecurityPrefs::GetFloat("c", 0.f), 2.5f);
  // Surrounding blanks and a plus sign are accepted; a fraction is refused, not cut to 1, and
  // 2147483648 is one above the largest int, so these give the default of 3.
  const std::pair<const char*, int> ints[] = {{"1.5", 3}, {"abc", 3}, {" 8 ", 8}, {"+4", 4}, {"2147483648", 3}};
  for (const auto& [text, expected] : ints) {
    SecurityPrefs::SetString("i", text);
    EXPECT_EQ(SecurityPrefs::GetInt("i", 3), expected) << text;
  }
}

TEST_F(DeviceStore, DeleteKeyDeleteAllAndSave) {
  SecurityPrefs::SetInt("a", 1);
  SecurityPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("plain", 3);
  SecurityPrefs::DeleteKey("a");
  EXPECT_FALSE(SecurityPrefs::HasKey("a"));
  EXPECT_TRUE(SecurityPrefs::HasKey("b"));
  // Clears the whole underlying store, not just encoded entries: the plain entry written directly
  // through PlayerPrefs goes too.
  SecurityPrefs::DeleteAll();
  EXPECT_FALSE(SecurityPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("plain"));
  EXPECT_TRUE(SecurityPrefs::Save());
}

} // namespace

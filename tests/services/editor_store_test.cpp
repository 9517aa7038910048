// The editor encoding against texts computed outside our code, decoding of
// stored pairs by their type character, every failing decode path, and the
// plain flag, enumeration and duration helpers.
#include "Engine/Crypto/Base64.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/EditorTextCipher.h"
#include "Services/Data/PrefsUtility.h"

#include <gtest/gtest.h>

#include <functional>

using Engine::PlayerPrefs;
using Engine::Duration;
using Vexa::PrefsUtility;

namespace {

// The editor key is editor_prefs.cipher_key of assets/settings.json:
//   EK=$(printf '%s' 'wvHppEfVuWC/7nlERLtJ4kCxyvb9l+Ho' | xxd -p -c 64)
//   enc() { printf '%s' "$1" | openssl enc -aes-256-ecb -K $EK -base64 -A; }
//   b64i() { python3 -c "import struct,base64,sys;print(base64.b64encode(struct.pack('<i',int(sys.argv[1]))).decode())" "$1"; }
//   b64f() { ... struct.pack('<f', float(sys.argv[1])) ... }
// stored key "ENC-$(enc KEY)"; int "1$(enc $(b64i V))"; float "0$(enc $(b64f V))"; text "2$(enc V)".
struct StoredCase {
  const char* key;
  const char* storedKey;
  // A plain function pointer is enough because the lambdas in the table capture nothing; each one
  // carries its own type of value and setter.
  void (*write)();
  const char* storedValue;
};

// A number takes a longer way than text: 1 is the bytes 01 00 00 00, whose Base64 is "AQAAAA==",
// and those eight characters are then enciphered as one padded 16-byte block. The leading
// character names the type and stays outside the cipher. One key name gives the same stored name
// in each row, whatever the type.
const StoredCase kCases[] = {
    {"level", "ENC-vdMQ1oVkz75A8wgH3ULf9g==", [] { PrefsUtility::SetEncryptedInt("level", 1); },
     "1QsLM0F3JvoncP3MhRdbQZg=="},
    {"level", "ENC-vdMQ1oVkz75A8wgH3ULf9g==", [] { PrefsUtility::SetEncryptedInt("level", -2); },
     "1L1p0XduMUUFdIsPNfMff7Q=="},
    {"level", "ENC-vdMQ1oVkz75A8wgH3ULf9g==", [] { PrefsUtility::SetEncryptedInt("level", 123456); },
     "1uZgY7T0j7pt3SCsy/+LLxg=="},
    {"level", "ENC-vdMQ1oVkz75A8wgH3ULf9g==", [] { PrefsUtility::SetEncryptedFloat("level", 0.1f); },
     "0Z2SqWTxfGQyWJvpEkrt5NA=="},
    {"level", "ENC-vdMQ1oVkz75A8wgH3ULf9g==", [] { PrefsUtility::SetEncryptedFloat("level", -2.5f); },
     "0ydlT0wfli4PqkutZBAxAlQ=="},
    {"PlayerData", "ENC-gmfKLgnoyHB7sHHnLLisFA==", [] { PrefsUtility::SetEncryptedString("PlayerData", "hello"); },
     "2SKmstkn9dALqrJYsZopolQ=="},
    {"PlayerData", "ENC-gmfKLgnoyHB7sHHnLLisFA==",
     [] { PrefsUtility::SetEncryptedString("PlayerData", "abcdefghijklmnopqrst"); },
     "2+Jkak+XrxbvRUIWoQc2YZYH3adss1ddz8rawY8vv80Y="},
};

// Resets the store around each test, because the tests count or walk all its entries and would
// trip over leftovers.
class EditorStore : public ::testing::Test {
protected:
  void SetUp() override { PlayerPrefs::Use(nullptr); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }
};

TEST_F(EditorStore, StoredKeysAndValuesAreByteExact) {
  // Compares with the texts made by openssl and not with a read back, so a format change made in
  // both directions is still noticed.
  for (const auto& c : kCases) {
    c.write();
    const auto entries = PlayerPrefs::Backend().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, c.storedKey);
    EXPECT_EQ(std::get<std::string>(entries[0].value), c.storedValue);
    // Five rows share the key "level", but the sixth uses another, and would find two entries if
    // the earlier one were left in place.
    PlayerPrefs::DeleteAll();
  }
  // One int: "1" + 24 characters; 20 ASCII characters: "2" + 44 characters.
  EXPECT_EQ(std::string(kCases[0].storedValue).size(), 25u);
  // The position is fixed: the row with the 20-letter text must stay at index 6, and an int row at
  // index 0, for these sizes to hold. Twenty bytes are padded to 32, which gives 44 Base64
  // characters.
  EXPECT_EQ(std::string(kCases[6].storedValue).size(), 45u);
}

TEST_F(EditorStore, TypedReadsRoundTrip) {
  PrefsUtility::SetEncryptedInt("i", -2);
  PrefsUtility::SetEncryptedFloat("f", 0.1f);
  PrefsUtility::SetEncryptedString("s", "ключ");
  EXPECT_EQ(PrefsUtility::GetEncryptedInt("i", 0), -2);
  EXPECT_EQ(PrefsUtility::GetEncryptedFloat("f", 0), 0.1f);
  EXPECT_EQ(PrefsUtility::GetEncryptedString("s", ""), "ключ");
  EXPECT_TRUE(PrefsUtility::IsHasEncryptedKey("i"));
  EXPECT_FALSE(PrefsUtility::IsHasEncryptedKey("missing"));
  EXPECT_EQ(PrefsUtility::GetEncryptedInt("missing", 7), 7);
  // The type character is not checked: an int reads as the float of its bytes.
  PrefsUtility::SetEncryptedInt("i", 0x40490fdb);
  // Ints and floats are both stored as four bytes, so the read takes the same bits as a float;
  // 0x40490fdb is the IEEE 754 pattern of 3.14159274.
  EXPECT_EQ(PrefsUtility::GetEncryptedFloat("i", 0), 3.14159274f);
}

// Walks the store as a caller without knowledge of its keys would: the name gives back the
// original key, and the first character of the value decides which type comes out.
TEST_F(EditorStore, StoredPairsDecodeByTheirTypeCharacter) {
  PrefsUtility::SetEncryptedInt("i", 12);
  PrefsUtility::SetEncryptedFloat("f", -2.5f);
  PrefsUtility::SetEncryptedString("s", "text");
  for (const auto& entry : PlayerPrefs::Backend().Entries()) {
    ASSERT_TRUE(PrefsUtility::IsEncryptedKey(entry.key));
    const std::string key = PrefsUtility::DecryptKey(entry.key);
    const auto value = PrefsUtility::GetEncryptedValue(entry.key, std::get<std::string>(entry.value));
    // Branches on the deciphered key, so the order of the entries does not matter. std::get throws
    // when the variant holds another type, so a wrong type character fails the test too.
    if (key == "i") EXPECT_EQ(std::get<std::int32_t>(value), 12);
    else if (key == "f") EXPECT_EQ(std::get<float>(value), -2.5f);
    else EXPECT_EQ(std::get<std::string>(value), "text") << key;
  }
}

TEST_F(EditorStore, StoredPairsThatDoNotDecodeFail) {
  // Demands the exact message as well as the type. If nothing is thrown a failure is added, and an
  // exception of another type passes through and fails the test.
  const auto expectNoMatch = [](const std::function<void()>& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const PrefsUtility::InvalidOperation& e) {
      EXPECT_STREQ(e.what(), PrefsUtility::NO_PREFIX_MATCH);
    }
  };
  const std::string key = PrefsUtility::StoredKey("k");
  PlayerPrefs::SetString(key, "1QsLM0F3JvoncP3MhRdbQZg==");
  // The body is a valid enciphered int; only the leading 9 is wrong, as no type has that
  // character. The empty value below has no type character at all.
  expectNoMatch([&] { PrefsUtility::GetEncryptedValue(key, "9QsLM0F3JvoncP3MhRdbQZg=="); });
  expectNoMatch([&] { PrefsUtility::GetEncryptedValue(key, ""); });
  // A correctly enciphered key without its "ENC-" mark is refused before any deciphering could
  // help it.
  expectNoMatch([] { PrefsUtility::DecryptKey("vdMQ1oVkz75A8wgH3ULf9g=="); });
  // Here the mark is right and the rest fails: nothing after it, no Base64, three bytes instead of
  // a block, and a full block with bad padding. Only the exception type is checked, and the value
  // read fails the same way because of the name.
  for (const char* badName : {"ENC-", "ENC-not base64", "ENC-QUJD", "ENC-AAAAAAAAAAAAAAAAAAAAAA=="}) {
    EXPECT_THROW(PrefsUtility::DecryptKey(badName), PrefsUtility::InvalidOperation) << badName;
    EXPECT_THROW(PrefsUtility::GetEncryptedValue(badName, "1"), PrefsUtility::InvalidOperation) << badName;
  }
}

// The typed getters swallow a decoding failure and return the caller's default, unlike
// GetEncryptedValue, which throws for a value without a type character.
TEST_F(EditorStore, UndecodableValuesReadAsTheDefault) {
  const Vexa::EditorTextCipher& cipher = Vexa::EditorTextCipher::Shared();
  // The order matters: the first four cannot be deciphered at all, while the last two decipher to
  // proper text that is no four-byte number.
  const std::string bodies[] = {
      "",                                             // the type character alone
      "not base64",                                   // not Base64
      Engine::Crypto::Base64Encode(Engine::Crypto::Bytes(20, 1)), // not whole blocks
      "AAAAAAAAAAAAAAAAAAAAAA==",                     // one block, bad padding
      cipher.EncryptText("AAA="),                     // two bytes instead of four
      cipher.EncryptText("not base64 inside"),
  };
  for (const auto& body : bodies) {
    PlayerPrefs::SetString(PrefsUtility::StoredKey("k"), "1" + body);
    EXPECT_EQ(PrefsUtility::GetEncryptedInt("k", 5), 5) << body;
    EXPECT_EQ(PrefsUtility::GetEncryptedFloat("k", 5.f), 5.f) << body;
  }
  // Leaves out the last two bodies, because as strings they are valid: one would read as "AAA="
  // and not as the default.
  for (const auto& body : {bodies[0], bodies[1], bodies[2], bodies[3]}) {
    PlayerPrefs::SetString(PrefsUtility::StoredKey("k"), "2" + body);
    EXPECT_EQ(PrefsUtility::GetEncryptedString("k", "d"), "d") << body;
  }
  PlayerPrefs::SetString(PrefsUtility::StoredKey("k"), "");
  EXPECT_EQ(PrefsUtility::GetEncryptedString("k", "d"), "d");
  EXPECT_THROW(PrefsUtility::GetEncryptedValue(PrefsUtility::StoredKey("k"), ""), PrefsUtility::InvalidOperation);
}

// The gap between 0 and 3 keeps a member's value distinct from its position, so mixing up the two
// would show.
enum class Fruit { Apple = 0, Pear = 3 };
} // namespace

// A specialisation of a Vexa template cannot be declared inside the unnamed namespace, so that is
// closed here and opened again below. It has to come before the first use of the names for Fruit.
template <> struct Vexa::EnumNames<Fruit> {
  static constexpr EnumMember members[] = {{"Apple", 0}, {"Pear", 3}};
};

namespace {

// These helpers write under the key as given, without mark or cipher, so PlayerPrefs can read the
// entries directly.
TEST_F(EditorStore, PlainHelpersStoreUnencodedValues) {
  PrefsUtility::SetBool("b", true);
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), 1);
  EXPECT_TRUE(PrefsUtility::GetBool("b", false));
  PlayerPrefs::SetInt("b", 0);
  // The default is the opposite of the stored 0, so returning it by mistake would be noticed.
  EXPECT_FALSE(PrefsUtility::GetBool("b", true));
  EXPECT_TRUE(PrefsUtility::GetBool("missing", true));

  PrefsUtility::SetEnum("e", Fruit::Pear);
  EXPECT_EQ(PlayerPrefs::GetString("e"), "Pear");
  EXPECT_EQ(PrefsUtility::GetEnum("e", Fruit::Apple), Fruit::Pear);
  EXPECT_EQ(PrefsUtility::GetEnum("missing", Fruit::Pear), Fruit::Pear);
  PrefsUtility::SetEnum("e", static_cast<Fruit>(7)); // no name: its number
  EXPECT_EQ(PlayerPrefs::GetString("e"), "7");
  EXPECT_EQ(PrefsUtility::GetEnum("e", Fruit::Apple), static_cast<Fruit>(7));
  PlayerPrefs::SetString("e", "pear");
  // Names are matched with their case, and text that is neither a name nor a number throws; the
  // default serves only a missing key.
  EXPECT_THROW(PrefsUtility::GetEnum("e", Fruit::Apple), PrefsUtility::FormatError);

  // A tick is 100 nanoseconds, so 864,000,000,000 of them make a day. Ten days and five ticks
  // below zero are written as "-10.00:00:00.0000005", one sign standing for the whole, with seven
  // decimals so that no tick is lost.
  PrefsUtility::SetTimeSpan("t", Duration(-(Duration::rep{10} * 864'000'000'000 + 5)));
  EXPECT_EQ(PlayerPrefs::GetString("t"), "-10.00:00:00.0000005");
  EXPECT_EQ(PrefsUtility::GetTimeSpan("t", Duration(0)).count(), -(Duration::rep{10} * 864'000'000'000 + 5));
  EXPECT_EQ(PrefsUtility::GetTimeSpan("missing", Duration(9)).count(), 9);
  // Hours stop at 23 and a full day belongs in the day part, so 25 hours is refused with an
  // exception and not turned into one day and one hour.
  PlayerPrefs::SetString("t", "25:00:00");
  EXPECT_THROW(PrefsUtility::GetTimeSpan("t", Duration(0)), PrefsUtility::FormatError);
}

} // namespace

// The editor store's decoders. The first byte picks the stored form: the
// rest of the input as the stored value text, a type character followed by
// the valid cipher of the rest (so the number decoders see any plain text),
// or the rest as a stored key name. Decoding gives a value, the default or
// the documented InvalidOperation; a text written through the store reads back.
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/Concat.h"
#include "FuzzSupport.h"
#include "Services/Data/EditorTextCipher.h"
#include "Services/Data/PrefsUtility.h"

using Vexa::PrefsUtility;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VexaFuzz::InstallShippedSettings();
  Engine::PlayerPrefs::Use(nullptr);
  return 0;
}

namespace {
void ReadBack(std::string_view storedKey, std::string_view storedValue) {
  try {
    (void)PrefsUtility::GetEncryptedValue(storedKey, storedValue);
  } catch (const PrefsUtility::InvalidOperation&) {
  }
  (void)PrefsUtility::GetEncryptedFloat("k", -1);
  (void)PrefsUtility::GetEncryptedInt("k", -1);
  (void)PrefsUtility::GetEncryptedString("k", "");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view rest = VexaFuzz::AsText(data + 2, size - 2);
  const std::string key = PrefsUtility::StoredKey("k");
  switch (data[0] % 4) {
  case 0: {
    Engine::PlayerPrefs::SetString(key, rest);
    ReadBack(key, rest);
    break;
  }
  case 1: {
    // Concat: GCC 12 -Wrestrict false positive with +
    const char digit = static_cast<char>('0' + data[1] % 3);
    const std::string value =
        Engine::Concat({{&digit, 1}, Vexa::EditorTextCipher::Shared().EncryptText(rest)});
    Engine::PlayerPrefs::SetString(key, value);
    ReadBack(key, value);
    break;
  }
  case 2:
    try {
      (void)PrefsUtility::DecryptKey(rest);
    } catch (const PrefsUtility::InvalidOperation&) {
    }
    break;
  default:
    PrefsUtility::SetEncryptedString("k", rest);
    if (PrefsUtility::GetEncryptedString("k", "\x01") != rest) VexaFuzz::Fail("a stored text does not read back");
  }
  return 0;
}

// The device store's value decoder. The first byte picks what is stored
// under the key: the rest of the input as the stored text itself, or the
// rest enciphered as a valid cipher text (so the digest check and the number
// parsers see any plain text). Reads give a value or the default; a value
// written through the store always reads back.
#include "Engine/Prefs/PlayerPrefs.h"
#include "FuzzSupport.h"
#include "Services/Data/SecurityPrefs.h"

using Vexa::SecurityPrefs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VexaFuzz::InstallShippedSettings();
  Engine::PlayerPrefs::Use(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest = VexaFuzz::AsText(data + 1, size - 1);
  const std::string key = SecurityPrefs::StoredKey("k");
  switch (data[0] % 3) {
  case 0: Engine::PlayerPrefs::SetString(key, rest); break;
  case 1: Engine::PlayerPrefs::SetString(key, SecurityPrefs::Encrypt(rest)); break;
  default:
    SecurityPrefs::SetString("k", rest);
    if (SecurityPrefs::GetString("k", "") != rest) VexaFuzz::Fail("a stored text does not read back");
    return 0;
  }
  (void)SecurityPrefs::GetSecurityValue("k");
  (void)SecurityPrefs::GetInt("k", -1);
  (void)SecurityPrefs::GetLong("k", -1);
  (void)SecurityPrefs::GetFloat("k", -1);
  (void)SecurityPrefs::HasKey("k");
  return 0;
}

// Sheet addresses and their queries: the decoder gives non-empty keys, each
// once; an address either gives an export address on the base setting whose
// ids are made of the allowed characters, or is refused as an argument error.
#include "Engine/Platform/Settings.h"
#include "FuzzSupport.h"
#include "Modules/GoogleSheetToCSV.h"

#include <set>

using _VexaModules::GoogleSheetToCSV;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VexaFuzz::InstallShippedSettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = VexaFuzz::AsText(data, size);
  std::set<std::string> keys;
  for (const auto& [key, value] : GoogleSheetToCSV::DecodeQueryParameters(text))
    if (key.empty() || !keys.insert(key).second) VexaFuzz::Fail("an empty or repeated key");
  std::string address;
  try {
    address = GoogleSheetToCSV::ParseGoogleSheetUrl(text);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const std::string base = Engine::Settings::Current().GetString(Engine::SettingsKeys::SheetsBaseUrl);
  const std::string_view rest = std::string_view(address).substr(base.size());
  if (address.rfind(base + "/spreadsheets/d/", 0) != 0) VexaFuzz::Fail("not on the base address");
  for (char c : rest)
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("-_/?=&").find(c) == std::string_view::npos)
      VexaFuzz::Fail("unexpected character in " + address);
  return 0;
}

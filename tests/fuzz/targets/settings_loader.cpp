// The settings loader on any file: it loads, or throws SettingsError naming
// the file. Anything else escaping it (another exception, a crash) is a fault.
#include "Engine/Platform/Settings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = VexaFuzz::WriteScratchFile("settings.json", data, size).string();
  try {
    const Engine::Settings settings = Engine::Settings::Load(path);
    for (const auto& rule : Engine::SettingsKeys::All())
      if (!settings.Has(rule.key)) VexaFuzz::Fail("a loaded file lacks " + std::string(rule.key));
  } catch (const Engine::SettingsError& e) {
    if (std::string(e.what()).find(path) == std::string::npos) VexaFuzz::Fail("error without the file name");
  }
  return 0;
}

// ZIP extraction of any bytes into a fresh folder deep inside the scratch
// folder: it extracts or throws one of its documented errors, and nothing
// appears beside the target folder or as a link inside it.
#include "FuzzSupport.h"
#include "Modules/ZipUtils.h"

#include <filesystem>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VexaFuzz::InstallShippedSettings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path top = VexaFuzz::ScratchDir() / "a";
  const fs::path target = top / "b" / "c" / "target";
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  try {
    _VexaModules::ZipUtils::ExtractZipFile(bytes, target.string(), 1 + data[0] % 64);
  } catch (const Engine::ZipError&) {
  } catch (const fs::filesystem_error&) {
  }
  for (const auto& entry : fs::directory_iterator(VexaFuzz::ScratchDir()))
    if (entry.path() != top) VexaFuzz::Fail("written beside the target: " + entry.path().string());
  std::error_code ec;
  if (!fs::exists(top, ec)) return 0;
  for (fs::path folder = target; folder != top; folder = folder.parent_path())
    for (const auto& entry : fs::directory_iterator(folder.parent_path()))
      if (entry.path() != folder) VexaFuzz::Fail("written beside the target: " + entry.path().string());
  if (fs::exists(target))
    for (const auto& entry : fs::recursive_directory_iterator(target))
      if (entry.is_symlink()) VexaFuzz::Fail("a link inside the target: " + entry.path().string());
  fs::remove_all(top);
  return 0;
}

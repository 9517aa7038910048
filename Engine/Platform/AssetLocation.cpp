// The asset search order shared by settings, configuration assets and packed resources.
#include "Engine/Platform/AssetLocation.h"

#include <filesystem>

namespace Engine {
namespace fs = std::filesystem;

// Lists candidate asset folders around the running executable; the lookups take the first match.
// For /opt/app/bin/tool the order is /opt/app/assets, /opt/app/bin/assets,
// /opt/app/share/vexa/assets. The list always has an entry, which the back() fallbacks need.
std::vector<std::string> AssetFolders() {
  std::vector<std::string> folders;
  std::error_code ec;
#ifdef __EMSCRIPTEN__
  folders.push_back("/vexa/assets"); // packed into the page's data file
#endif
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path exeDir = exe.parent_path();
    folders.push_back((exeDir.parent_path() / "assets").string());
    folders.push_back((exeDir / "assets").string());
    folders.push_back((exeDir.parent_path() / "share" / "vexa" / "assets").string());
  } else {
    folders.push_back("assets");
  }
  return folders;
}

std::string FindAsset(std::string_view name) {
  const auto folders = AssetFolders();
  std::error_code ec;
  for (const auto& folder : folders) {
    const fs::path file = fs::path(folder) / name;
    // With an error code, an unreadable folder counts as no match instead of throwing.
    if (fs::is_regular_file(file, ec)) return file.string();
  }
  // Nothing matched: the returned path names no regular file found, so callers must handle a
  // failed open.
  return (fs::path(folders.back()) / name).string();
}

std::string DefaultAssetFolder() {
  const auto folders = AssetFolders();
  std::error_code ec;
  for (const auto& folder : folders)
    if (fs::is_directory(folder, ec)) return folder;
  return folders.back();
}

} // namespace Engine

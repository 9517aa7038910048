// Choosing, creating and probing the data folder.
#include "Engine/Platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace Engine::DataFolder {
namespace {
// Picks one data folder from the flag and environment, then tests it on disk. Choose only ranks
// the sources; Resolve passes its answer to Prepare, which may create folders, while Existing just
// looks. The outcome is a DataFolderResult with either the path or the error filled in.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

constexpr const char* kNoFolder = "No data folder: give --data-dir DIR or set VEXA_DATA_DIR or HOME";

// The absolute path without a trailing separator.
std::string Normal(const std::filesystem::path& absolute) {
  std::filesystem::path normal = absolute.lexically_normal();
  // A path ending in a separator has an empty file name, so "/data/x/../y/" normalises to
  // "/data/y/" and then loses the slash. The root "/" is kept as it is.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
    normal = normal.parent_path();
  return normal.string();
}
} // namespace

std::string Choose(const std::optional<std::string>& flagValue, std::string_view appFolder) {
  // The flag and VEXA_DATA_DIR name the folder itself, whereas the two later sources get appFolder
  // appended. Empty values count as unset and fall through.
  if (flagValue && !flagValue->empty()) return *flagValue;
  if (auto dir = Env("VEXA_DATA_DIR"); !dir.empty()) return dir;
  if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return (std::filesystem::path(xdg) / appFolder).string();
  if (auto home = Env("HOME"); !home.empty())
    return (std::filesystem::path(home) / ".local" / "share" / appFolder).string();
  return "";
}

DataFolderResult Prepare(const std::string& path) {
  namespace fs = std::filesystem;
  DataFolderResult result;
  if (path.empty()) {
    result.error = kNoFolder;
    return result;
  }
  std::error_code ec;
  // Fixed against the current directory now, so a later directory change does not move the folder.
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) {
    result.error = "Data folder " + Quoted(path) + " cannot be used: " + ec.message();
    return result;
  }
  fs::create_directories(absolute, ec);
  // create_directories also returns false for a folder that already exists, so the error code and
  // the folder itself are tested instead.
  if (ec || !fs::is_directory(absolute)) {
    result.error = "Data folder " + Quoted(absolute.string()) + " cannot be created: " +
                   (ec ? ec.message() : std::string("not a directory"));
    return result;
  }
  std::string probe = (absolute / ".write-probe-XXXXXX").string();
  // mkstemp fills in the X characters in place, so probe then holds the real name that unlink
  // needs.
  const int fd = mkstemp(probe.data());
  // Writing a byte also catches a full disk, which creating an empty file might not.
  const bool written = fd >= 0 && write(fd, "v", 1) == 1;
  // Saved at once because close and unlink may overwrite errno.
  const int writeErrno = errno;
  if (fd >= 0) {
    close(fd);
    unlink(probe.c_str());
  }
  if (!written) {
    result.error = "Data folder " + Quoted(absolute.string()) + " cannot be written: " +
                   std::strerror(writeErrno);
    return result;
  }
  result.path = Normal(absolute);
  return result;
}

DataFolderResult Resolve(const std::optional<std::string>& flagValue, std::string_view appFolder) {
  return Prepare(Choose(flagValue, appFolder));
}

DataFolderResult Existing(const std::optional<std::string>& flagValue, std::string_view appFolder) {
  namespace fs = std::filesystem;
  DataFolderResult result;
  const std::string path = Choose(flagValue, appFolder);
  std::error_code ec;
  // An empty path skips the lookup and gets the kNoFolder message, which tells the user what to
  // set.
  const fs::path absolute = path.empty() ? fs::path() : fs::absolute(path, ec);
  if (path.empty()) result.error = kNoFolder;
  else if (ec || !fs::is_directory(absolute, ec))
    result.error = "Data folder " + Quoted(path) + " does not exist";
  else result.path = Normal(absolute);
  return result;
}

} // namespace Engine::DataFolder

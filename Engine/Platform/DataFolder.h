// The data folder (stored preferences, logs): chosen from --data-dir, then
// VEXA_DATA_DIR, then $XDG_DATA_HOME/APP, then ~/.local/share/APP, where APP is
// the application's folder name ("vexa" for the game and its tools); created
// when missing and checked for writing before anything is stored there.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DataFolderResult {
  std::string path;  // absolute; set when the folder is usable
  std::string error; // one line; set when it is not
  bool Ok() const { return error.empty(); }
};

namespace DataFolder {
// The folder that would be used, without touching the disk; empty when no
// source names one (no flag, no variables, no HOME). A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string Choose(const std::optional<std::string>& flagValue, std::string_view appFolder = "vexa");
// Creates `path` with its parents and proves a file can be written in it.
DataFolderResult Prepare(const std::string& path);
// Choose, then Prepare.
DataFolderResult Resolve(const std::optional<std::string>& flagValue, std::string_view appFolder = "vexa");
// Choose, without creating or writing anything: an error when the folder
// does not exist.
DataFolderResult Existing(const std::optional<std::string>& flagValue, std::string_view appFolder = "vexa");
} // namespace DataFolder

} // namespace Engine

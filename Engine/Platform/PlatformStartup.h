// The platform's start-up from the shared flags: data folder, settings,
// editor and platform facts, the stored preferences file and the random seed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct CommandLine;

struct PlatformOptions {
  // The default data folder below $XDG_DATA_HOME or ~/.local/share, so each
  // game keeps its own.
  std::string_view appFolder = "vexa";
  // For tools that only look: the data folder must exist (it is not created)
  // and the stored preferences are opened read-only (see
  // SqlitePrefsStore::OpenReadOnly).
  bool readOnlyData = false;
  // For tools that store nothing: no data folder is made or looked for and
  // the preferences stay in memory (--data-dir is accepted and unused).
  bool noData = false;
  // For the game and for tools that write: the data folder's lock (see
  // DataFolderLock) is taken before the stored preferences are opened, and
  // a folder another process holds is a start-up failure naming it.
  bool lockData = false;
};

// Sets the log's levels and timestamps (--log-level, else VEXA_LOG__LEVEL;
// --log-time or VEXA_LOG__TIME=1), prepares the data folder, loads and installs the settings (the outside
// SDKs take their keys from them), configures
// Application (facts and data path), installs the SQLite preferences of the
// data folder in PlayerPrefs and seeds the global generator when --seed was
// given. Returns one error line when any of it fails (the executable then
// exits with code 2), nothing on success.
std::optional<std::string> StartPlatform(const CommandLine& commandLine, const PlatformOptions& options);
// The same with the default options but `appFolder`.
std::optional<std::string> StartPlatform(const CommandLine& commandLine, std::string_view appFolder = "vexa");

} // namespace Engine

// Start-up of the platform facilities in dependency order.
#include "Engine/Platform/PlatformStartup.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/DataFolderLock.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/Random.h"
#include "Engine/Sdk/SdkSettings.h"

#include "Engine/Text/QuotedInput.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Engine {
namespace {
// The flag wins over the variable for the level, while either one can turn timestamps on.
// VEXA_LOG__TIME is checked even when --log-time is given, and an empty value is refused.
std::optional<std::string> ConfigureLog(const CommandLine& commandLine) {
  const char* envLevel = std::getenv("VEXA_LOG__LEVEL");
  const char* envTime = std::getenv("VEXA_LOG__TIME");
  if (envTime && std::string_view(envTime) != "0" && std::string_view(envTime) != "1")
    return std::string("VEXA_LOG__TIME must be 0 or 1, got ") + QuotedInput(envTime);
  Log::SetTimestamps(commandLine.logTime || (envTime && std::string_view(envTime) == "1"));
  const bool fromFlag = commandLine.logLevel.has_value();
  // An empty VEXA_LOG__LEVEL counts as unset, and the levels then stay as they are.
  if (!fromFlag && !(envLevel && *envLevel)) return std::nullopt;
  try {
    Log::SetLevels(LogLevels::Parse(fromFlag ? *commandLine.logLevel : std::string(envLevel)));
  } catch (const std::invalid_argument& e) {
    // The error names the source that was actually read, so the user knows which one to correct.
    return std::string(fromFlag ? "--log-level" : "VEXA_LOG__LEVEL") + ": " + e.what();
  }
  return std::nullopt;
}
} // namespace

std::optional<std::string> StartPlatform(const CommandLine& commandLine, std::string_view appFolder) {
  return StartPlatform(commandLine, PlatformOptions{.appFolder = appFolder});
}

// Stops at the first failure and does not undo earlier steps: a lock already taken stays held when
// the settings then fail to load.
std::optional<std::string> StartPlatform(const CommandLine& commandLine, const PlatformOptions& options) {
  if (auto error = ConfigureLog(commandLine)) return error;
  Log::History(); // the in-game log viewer shows the run from its first line
  // Stays empty with noData, which also skips the lock, the data path and the preferences store
  // below.
  std::optional<DataFolderResult> folder;
  if (!options.noData) {
    folder = options.readOnlyData ? DataFolder::Existing(commandLine.dataDir, options.appFolder)
                                  : DataFolder::Resolve(commandLine.dataDir, options.appFolder);
    if (!folder->Ok()) return folder->error;
  }
  if (folder && options.lockData)
    if (auto refused = DataFolderLock::Acquire(folder->path)) return refused;
  try {
    // The settings must be installed before anything asks for Settings::Current(), which would
    // otherwise load a file by itself without knowing the --settings flag.
    Settings::Install(Settings::Load(Settings::Locate(commandLine.settingsFile)));
    ConfigureSdks(Settings::Current());
    Application::Configure(commandLine);
    if (folder) {
      Application::SetDataPath(folder->path);
      if (options.readOnlyData)
        PlayerPrefs::Use(SqlitePrefsStore::OpenReadOnly(
            (std::filesystem::path(folder->path) / SqlitePrefsStore::FileName).string()));
      else
        PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(folder->path));
    }
  } catch (const std::exception& e) {
    // Exceptions from the steps above become the one error line, so callers handle a single kind
    // of failure.
    return std::string(e.what());
  }
  // Seeding comes last, so none of the steps above can use up numbers of the seeded sequence. A
  // seed of 0 counts as given, because the test asks whether the optional is set.
  if (commandLine.seed) Random::InitState(*commandLine.seed);
  return std::nullopt;
}

} // namespace Engine

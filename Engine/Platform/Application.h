// Facts about the running application: version, editor flag, platform, quit
// request, opening web addresses, the data folder, target frame rate and the
// screen's metrics (the window sets them; headless runs keep the defaults).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct CommandLine;

enum class RuntimePlatform { Linux, Android, IOS };

// "linux", "android", "ios".
const char* RuntimePlatformName(RuntimePlatform platform);
// The platform for one of those names (any case), else nothing.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);

class Application {
public:
  // Receives an address that passed the check; true when it was opened.
  using UrlOpener = std::function<bool(const std::string& address)>;

  // The project version the build was made from ("0.1.0").
  static std::string_view Version();

  static bool IsEditor();
  static void SetEditor(bool editor);
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsMobilePlatform(); // Android or iOS

  // The player loop finishes the current frame, delivers the quit call, then ends.
  static void RequestQuit();
  static bool IsQuitRequested();

  // Opens an http/https address (IsWebAddress) in the system's browser through
  // the opener: by default xdg-open, started with posix_spawnp and an argument
  // array. A refused address is one warning line and false.
  static bool OpenURL(std::string_view address);
  // Replaces the opener (tests record instead of launching); empty restores xdg-open.
  static void SetUrlOpener(UrlOpener opener);

  static const std::string& DataPath();
  static void SetDataPath(std::string path);
  // Frames per second the loop aims at; -1 means the platform's default.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Applies the editor flag (--editor, or VEXA_EDITOR=1; 0 or unset = device)
  // and the platform (--platform, else VEXA_PLATFORM, else Linux).
  // Throws StartupError for a value it does not know.
  static void Configure(const CommandLine& commandLine);
  // Every fact back to its start-up value, the system opener included.
  static void Reset();
};

} // namespace Engine

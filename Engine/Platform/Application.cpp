// Application facts, held for the process, and the xdg-open launcher.
#include "Engine/Platform/Application.h"

#include "Engine/Core/Time.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/WebAddress.h"
#include "Engine/Text/QuotedInput.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Keeps the editor flag, platform, data path and address opener in one function-local static, and
// the quit request in a separate atomic. Configure works out the flag and the platform from the
// command line first and the environment second, and stores them only once both have been
// accepted. OpenURL checks an address before an opener sees it, then uses the installed opener or
// the built-in launcher. The frame rate is passed through to Time. Only the quit request may be
// set from another thread; the other facts have no lock.
extern char** environ;
#endif

namespace Engine {
namespace {
struct Facts {
  bool editor = false;
  RuntimePlatform platform = RuntimePlatform::Linux;
  std::string dataPath;
  Application::UrlOpener opener;
};

// Built on the first call, so static initialisers elsewhere can use it in any order.
Facts& State() {
  static Facts facts;
  return facts;
}

// An atomic cannot be copy-assigned, so as a member of Facts it would break the whole-struct
// assignment in Reset, which clears it separately.
std::atomic<bool> g_quitRequested{false};

#ifdef __EMSCRIPTEN__
// On the web the browser opens the address in a new tab, with no access back.
bool LaunchWithXdgOpen(const std::string& address) {
  return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") !== undefined ? 1 : 0; },
                    address.c_str()) != 0;
}
#else
// Starts xdg-open with the address as its only argument; a thread reaps it.
bool LaunchWithXdgOpen(const std::string& address) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets an empty stdin, so it cannot take input from this process's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Searches PATH and involves no shell, so characters such as & in the address stay literal. The
  // error number is the return value; errno is not used.
  const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Error(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(error));
    return false;
  }
  // Without waitpid the ended child would stay a zombie, and waiting here would block the caller.
  // The pid is copied because the detached thread outlives this call.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // Means the launcher started; its exit status is not looked at.
  return true;
}
#endif

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
} // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
  case RuntimePlatform::Android: return "android";
  case RuntimePlatform::IOS: return "ios";
  case RuntimePlatform::Linux: break;
  }
  return "linux";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name) {
  const std::string lower = Lower(name);
  // Matches against the printed names, so both directions agree; a new platform must be added to
  // this list too.
  for (auto p : {RuntimePlatform::Linux, RuntimePlatform::Android, RuntimePlatform::IOS})
    if (lower == RuntimePlatformName(p)) return p;
  return std::nullopt;
}

std::string_view Application::Version() { return VEXA_VERSION; }

bool Application::IsEditor() { return State().editor; }
void Application::SetEditor(bool editor) { State().editor = editor; }
RuntimePlatform Application::Platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
bool Application::IsMobilePlatform() { return State().platform != RuntimePlatform::Linux; }

void Application::RequestQuit() { g_quitRequested = true; }
bool Application::IsQuitRequested() { return g_quitRequested; }

bool Application::OpenURL(std::string_view address) {
  if (!IsWebAddress(address)) {
    Log::Warning("OpenURL: refused address " + QuotedInput(address));
    return false;
  }
  const std::string text(address);
  const auto& opener = State().opener;
  return opener ? opener(text) : LaunchWithXdgOpen(text);
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

const std::string& Application::DataPath() { return State().dataPath; }
void Application::SetDataPath(std::string path) { State().dataPath = std::move(path); }
int Application::TargetFrameRate() { return Time::targetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) { Time::SetTargetFrameRate(framesPerSecond); }

void Application::Configure(const CommandLine& commandLine) {
  bool editor = commandLine.editor;
  // With the command-line flag set, VEXA_EDITOR is not read, so a bad value there does not throw.
  if (!editor) {
    const char* value = std::getenv("VEXA_EDITOR");
    const std::string text = value ? value : "";
    if (text == "1") editor = true;
    else if (!text.empty() && text != "0")
      throw StartupError("VEXA_EDITOR must be 1 or 0, got " + QuotedInput(text));
  }
  RuntimePlatform platform = RuntimePlatform::Linux;
  const char* env = std::getenv("VEXA_PLATFORM");
  // A platform given as an empty string still hides VEXA_PLATFORM and leaves Linux.
  const std::string name = commandLine.platform ? *commandLine.platform : (env ? env : "");
  if (!name.empty()) {
    auto parsed = ParseRuntimePlatform(name);
    if (!parsed)
      throw StartupError("Unknown platform " + QuotedInput(name) + " (linux, android or ios)");
    platform = *parsed;
  }
  State().editor = editor;
  State().platform = platform;
}

void Application::Reset() {
  State() = Facts{};
  Time::SetTargetFrameRate(-1);
  g_quitRequested = false;
}

} // namespace Engine

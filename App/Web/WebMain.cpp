// vexa-web entry point: the game on a web page. The data folder is the
// browser-kept /data (loaded before main), the store writes it back after
// every save, and the browser's animation frames drive the window one frame
// per callback. The page's visibility pauses the game (the pause saves) and
// pagehide ends it (the quit saves); the page's script calls the two exported
// functions below. The console shows the log and each level's verdict.
// With "?autoplay=solve&levels=A-B" in its address the page runs the desktop's
// headless solver over those levels instead, printing the same lines, and
// "?fixed-delta=S" makes every frame advance S seconds of game time, and
// "?stepped=1" holds the game between frames until vexa_web_step asks for
// more (a test then knows which frame each of its events lands on).
// vexa_web_check_services asks the time server and the location lookup once
// and prints what they answered.
#include "App/ConsentStart.h"
#include "App/GameFlags.h"
#include "App/PersistentServices.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Random/Random.h"
#include "Engine/Web/BrowserStorage.h"
#include "Engine/Window/WindowApp.h"
#include "Framework/Controllers.h"
#include "Game/Autoplay/AutoplayReport.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/VerdictLog.h"
#include "Services/ServicesConfig.h"
#include "Services/ServicesController.h"
#include "Services/Time/DateTimeText.h"
#include "Services/Time/TimeServerModule.h"

#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr std::int64_t kSeed = 20240607; // the desktop game's default seed

Engine::WindowApp* g_app = nullptr;
bool g_ended = false;
bool g_stepped = false;
int g_stepsLeft = 0;

void End() {
  if (g_ended || !g_app) return;
  g_ended = true;
  emscripten_cancel_main_loop();
  g_app->Finish(); // the quit saves
  Engine::BrowserStorage::Flush();
}

// One animation frame: the frame's own time goes to Module.vexaFrameMs for
// the page's measurements; the first drawn frame is announced once.
void Frame() {
  if (g_stepped) {
    if (g_stepsLeft == 0) return;
    --g_stepsLeft;
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const bool more = g_app->Frame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  EM_ASM(
      {
        if (!Module.vexaFrameMs) {
          Module.vexaFrameMs = [];
          console.log("vexa: first frame at " + performance.now().toFixed(1) + " ms");
        }
        if (Module.vexaFrameMs.length < 100000) Module.vexaFrameMs.push($0);
      },
      ms);
  if (!more) End();
}

// The page address's query as game flags ("?autoplay=solve&levels=0-0" ->
// --autoplay solve --levels 0-0).
std::vector<std::string> QueryFlags() {
  char* query = reinterpret_cast<char*>(static_cast<std::uintptr_t>(
      EM_ASM_INT({ return allocateUTF8(decodeURIComponent(location.search.substring(1))); })));
  std::vector<std::string> flags;
  std::string text = query ? query : "";
  std::free(query);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('&', at), text.size());
    const std::string pair = text.substr(at, end - at);
    const std::size_t equals = pair.find('=');
    if (!pair.empty()) {
      flags.push_back("--" + pair.substr(0, equals));
      if (equals != std::string::npos) flags.push_back(pair.substr(equals + 1));
    }
    at = end + 1;
  }
  return flags;
}

int RunSolver(const App::GameFlags& flags, std::shared_ptr<Vexa::ServicesConfig> services) {
  Vexa::AutoplayOptions options;
  options.mode = *flags.autoplay;
  options.firstLevel = flags.firstLevel;
  options.lastLevel = flags.lastLevel;
  std::vector<Vexa::LevelResult> levels;
  const auto run = Vexa::RunAutoplay(
      options, Vexa::GameConfigPath(), flags.frames, kSeed,
      [&](const Vexa::LevelResult& r) {
        levels.push_back(r);
        std::printf("%s\n", Vexa::FormatLevelLine(r).c_str());
      },
      App::PersistentServices(std::move(services)),
      [](Engine::Runner& runner) { return !App::ResolveConsent(runner, true); });
  std::printf("%s\n", Vexa::FormatSummary(levels).c_str());
  std::fflush(stdout);
  return run.finished ? 0 : 1;
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void vexa_web_pause(int hidden) {
  if (g_app && !g_ended) g_app->SetHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void vexa_web_quit() { End(); }
EMSCRIPTEN_KEEPALIVE void vexa_web_step(int frames) { g_stepsLeft += frames > 0 ? frames : 0; }
// Asks the time server and the location lookup once each through the
// services' own modules (their log lines included), whatever the stored time
// check type, and prints "vexa: server time MM/DD/YYYY hh:mm:ss" (or
// "vexa: server time unknown") and "vexa: location CODE, region REGION" (or
// "vexa: location unknown"): for a host checking its endpoints and their CORS
// headers. The game asks the time only when its check type says so, and
// never the location.
EMSCRIPTEN_KEEPALIVE void vexa_web_check_services() {
  auto* hub = g_ended ? nullptr : Controllers::Get<Vexa::ServicesController>();
  if (!hub) return;
  // The probe lives as long as its request's routine, which holds the callback.
  auto probe = std::make_shared<Vexa::TimeServerModule>(hub, hub->Json());
  probe->SetCheckType(Vexa::TimeCheckType::AllOnline);
  probe->RequestTimeNow([probe](bool answered) {
    if (answered)
      std::printf("vexa: server time %s\n", Vexa::GeneralDateTimeText(probe->GetTimeNow()).c_str());
    else
      std::printf("vexa: server time unknown\n");
    std::fflush(stdout);
  });
  std::shared_ptr<Vexa::IUserLocation> location = hub->Location();
  location->RequestInfo([location](bool found) {
    if (found)
      std::printf("vexa: location %s, region %s\n", location->GetCountryCode().c_str(), location->GetRegion().c_str());
    else
      std::printf("vexa: location unknown\n");
    std::fflush(stdout);
  });
}
}

int main() {
  const char* args[] = {"vexa", "--data-dir", Engine::BrowserStorage::kFolder};
  const Engine::CommandLine commandLine = Engine::CommandLine::Parse(3, args);
  if (auto error = Engine::StartPlatform(commandLine)) {
    std::fprintf(stderr, "vexa-web: %s\n", error->c_str());
    return 2;
  }
  Engine::PlayerPrefs::Use(Engine::BrowserStorage::Flushing(Engine::PlayerPrefs::Exchange(nullptr)));
  std::shared_ptr<Vexa::ServicesConfig> services;
  try {
    services = Vexa::ServicesConfig::Load(Vexa::ServicesConfig::DefaultPath());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-web: %s\n", e.what());
    return 2;
  }
  App::GameFlags flags;
  std::vector<std::string> query = QueryFlags();
  for (std::size_t i = 0; i + 1 < query.size(); ++i)
    if (query[i] == "--stepped") {
      g_stepped = query[i + 1] == "1";
      query.erase(query.begin() + static_cast<std::ptrdiff_t>(i), query.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      break;
    }
  try {
    flags = App::GameFlags::Parse(query);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-web: %s\n", e.what());
    return 2;
  }
  if (flags.autoplay) return RunSolver(flags, services);
  Engine::WindowOptions options;
  options.pace = false; // the browser's animation frames pace the loop
  options.fixedDelta = flags.fixedDelta; // "?fixed-delta=S": every frame advances S seconds (tests)
  static Engine::WindowApp app(options);
  if (!app.Open()) {
    std::fprintf(stderr, "vexa-web: no WebGL 2 canvas\n");
    return 2;
  }
  g_app = &app;
  Engine::Random::InitState(kSeed);
  app.runner().SetBuildList({Vexa::GameScene(Vexa::GameConfigPath(), App::PersistentServices(services))});
  app.runner().LoadScene(0);
  app.world().CreateObject("VerdictLog")->AddComponent<Vexa::VerdictLog>()->onVerdict = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  emscripten_set_main_loop(&Frame, 0, false);
  return 0;
}

// tap-counter: a window that counts taps on a button and keeps the count.
//   tap-counter                          play in a window
//   tap-counter --headless --taps N      press the button N times by script
//                [--accept-consent]      (accepting the consent panel first)
//   --screenshot PATH                    a PNG of the window's last frame
// The shared start-up flags (--data-dir, --settings, ...) apply as well; the
// data folder defaults to ~/.local/share/tap-counter.
// Headless runs print the stored count at the end: "taps: N".
#include "Engine/Core/GameObject.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/_BaseController.h"
#include "Services/Consent/ConsentController.h"
#include "TapCounterController.h"
#include "TapCounterRecord.h"
#include "TapCounterScene.h"

#if VEXA_HAS_WINDOW
#include "Engine/Window/WindowApp.h"
#endif

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

struct Flags {
  bool headless = false;
  bool acceptConsent = false;
  int taps = 0;
  std::string screenshot;
  long long frames = 0;
};

Flags ParseFlags(const std::vector<std::string>& args) {
  Flags flags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") flags.headless = true;
    else if (a == "--accept-consent") flags.acceptConsent = true;
    else if (a == "--taps") flags.taps = std::stoi(value());
    else if (a == "--frames") flags.frames = std::stoll(value());
    else if (a == "--screenshot") flags.screenshot = value();
    else throw std::runtime_error("unknown argument " + a);
  }
  return flags;
}

Engine::Vec2 CentreOf(const Engine::Component& c) {
  return c.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().center();
}

// Presses accept on the consent panel (when it is waiting), then the TAP
// button `taps` times, a few frames apart; then quits, which saves.
int RunHeadless(Engine::Runner& runner, const Flags& flags) {
  auto input = std::make_shared<Engine::ScriptedInputSource>();
  auto* consent = runner.world().FindObjectOfType<Vexa::ConsentController>(true);
  if (consent && consent->canvasConsent && consent->canvasConsent->activeSelf()) {
    if (!flags.acceptConsent) {
      std::fprintf(stderr, "tap-counter: waiting for consent; run with --accept-consent\n");
      return 3;
    }
    input->Press(CentreOf(*consent->btnAccept)).Release().Hold(5);
  }
  Engine::Input::SetSource(input);
  runner.StepFrames(12); // the consent answer reaches the controllers
  auto* counter = runner.world().FindObjectOfType<TapCounter::TapCounterController>(true);
  for (int i = 0; i < flags.taps && counter; ++i)
    input->Press(CentreOf(*counter->m_ButtonTap)).Release().Hold(2);
  runner.StepFrames(4 * flags.taps + 10);
  runner.Quit();
  std::printf("taps: %d\n", Vexa::_BaseController::GameRecord<TapCounter::TapRecord>()->taps);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  Engine::CommandLine commandLine;
  Flags flags;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
    flags = ParseFlags(commandLine.rest);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tap-counter: %s\n", e.what());
    return 2;
  }
  TapCounter::RegisterSettings(); // the game's own keys, before the settings load
  // The data folder defaults to ~/.local/share/tap-counter: its own, not the rope game's.
  if (auto error = Engine::StartPlatform(commandLine, "tap-counter")) {
    std::fprintf(stderr, "tap-counter: %s\n", error->c_str());
    return 2;
  }
  std::shared_ptr<Vexa::ServicesConfig> services;
  try {
    services = Vexa::ServicesConfig::Load(Vexa::ServicesConfig::DefaultPath());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tap-counter: %s\n", e.what());
    return 2;
  }
#if VEXA_HAS_WINDOW
  if (!flags.headless) {
    Engine::WindowOptions options;
    options.title = "Tap counter";
    options.frames = flags.frames;
    options.screenshotPath = flags.screenshot;
    options.logOpenFailure = false; // one line below says what runs instead
    Engine::WindowApp app(options);
    if (app.Open()) {
      app.runner().SetBuildList({TapCounter::TapCounterScene(services)});
      app.runner().LoadScene(0);
      app.Run();
      return 0;
    }
    std::fprintf(stderr, "tap-counter: no window could be opened (%s); running headless\n", app.openFailure().c_str());
  }
#endif
  Engine::Runner runner;
  runner.SetBuildList({TapCounter::TapCounterScene(services)});
  runner.LoadScene(0);
  return RunHeadless(runner, flags);
}

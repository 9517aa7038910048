// tap-counter: a window that counts taps on a button and keeps the count.
// Its flags (tap-counter --help lists them) are read the way every Vexa
// program reads its own; the shared start-up flags (--data-dir, --settings,
// ...) apply as well, and the data folder defaults to ~/.local/share/tap-counter.
// Headless runs print the stored count at the end: "taps: N".
#include "Engine/Core/GameObject.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Platform/ProgramArgs.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/_BaseController.h"
#include "Services/Consent/ConsentController.h"
#include "TapCounterController.h"
#include "TapCounterRecord.h"
#include "TapCounterScene.h"

#if VEXA_HAS_WINDOW
#include "Engine/Window/WindowApp.h"
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Flags {
  bool headless = false;
  bool acceptConsent = false;
  int taps = 0;
  std::string screenshot;
  long long frames = 0;
};

const std::string kHelp = std::string("usage: tap-counter [flags]\n"
                                      "  --headless                  no window: press the button by script\n"
                                      "  --taps N                    headless: press the button N times (default 0)\n"
                                      "  --accept-consent            headless: accept the consent panel first\n"
                                      "  --frames N                  a window run ends after N frames\n"
                                      "  --screenshot PATH           a PNG of the window's last frame\n") +
                          std::string(Engine::kSharedFlagsHelp) +
                          "Exit codes: 0 done, 2 bad flags or a start-up failure, 3 a headless run waiting "
                          "for consent.\n";

long long WholeNumber(const std::string& flag, const std::string& text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0)
    throw Engine::StartupError(flag + " needs a whole number of at least 0, not \"" + text + "\"");
  return value;
}

Flags ParseFlags(const std::vector<std::string>& args) {
  Flags flags;
  for (Engine::ArgReader reader(args); !reader.Done();) {
    if (reader.Switch("--headless")) flags.headless = true;
    else if (reader.Switch("--accept-consent")) flags.acceptConsent = true;
    else if (auto v = reader.Value("--taps")) flags.taps = static_cast<int>(std::min(WholeNumber("--taps", *v), 100000LL));
    else if (auto v = reader.Value("--frames")) flags.frames = WholeNumber("--frames", *v);
    else if (auto v = reader.Value("--screenshot")) flags.screenshot = *v;
    else if (auto word = reader.Word()) throw Engine::StartupError("unexpected argument \"" + *word + "\"");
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
  const Engine::ProgramInfo program{"tap-counter", kHelp};
  if (auto done = Engine::RunStandardFlags(program, argc, argv, std::cout)) return *done;
  Engine::CommandLine commandLine;
  Flags flags;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
    flags = ParseFlags(commandLine.rest);
  } catch (const std::exception& e) {
    return Engine::UsageFailure(program, e.what(), std::cerr);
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

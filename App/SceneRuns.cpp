// Window and headless scene runs with record and replay. A replay takes its
// seed and every frame's delta from the file, and refuses a file recorded
// with other assets or settings.
#include "App/SceneRuns.h"

#include "App/ConsentStart.h"
#include "App/PersistentServices.h"
#include "App/RunEnd.h"
#include "App/RunRecording.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Random/Random.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/HotReload.h"
#include "Engine/Platform/Settings.h"
#include "Game/Scene/TestScene.h"
#include "Game/Scene/VerdictLog.h"
#include "Services/ServicesConfig.h"

#if VEXA_HAS_WINDOW
#include "Engine/Window/WindowApp.h"
#endif

#include <cstdio>
#include <cstdlib>

namespace App {

namespace {
// Runs a scene in one of two loops, one stepped here on a Runner and one driven by WindowApp. Both
// keep the same order: open the replay and take its seed, seed the random generator, load the
// scene, add the verdict log and file watching, settle consent, then swap the input source. A
// refused replay or recording file ends the run with code 2, and a run that reaches its end goes
// through AfterFinalSave, which can change the exit code.
constexpr int kExitBadFile = 2;

Engine::SceneEntry Scene(const GameFlags& flags, std::shared_ptr<Vexa::ServicesConfig> services) {
  if (flags.scene == SceneKind::Test) return Vexa::TestScene();
  return Vexa::GameScene(Vexa::GameConfigPath(), PersistentServices(std::move(services)));
}

void AddVerdictLog(Engine::World& world) {
  world.CreateObject("VerdictLog")->AddComponent<Vexa::VerdictLog>()->onVerdict = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so a reader on a pipe sees each verdict when it happens.
    std::fflush(stdout);
  };
}

void WatchConfiguration(const GameFlags& flags, Engine::World& world) {
  if (flags.watch)
    Vexa::AddHotReload(world, Engine::Settings::Current().SourcePath(), Vexa::GameConfigPath(),
                       Vexa::ServicesConfig::DefaultPath());
}

// An exit code ends the run, while nothing lets it go on.
std::optional<int> Consent(Engine::Runner& runner, bool accept, bool window) {
  if (window && !accept) return std::nullopt; // the player answers the panel
  return ResolveConsent(runner, accept);
}

// Nobody hears a headless run: its mixer is the silent one, which loads none
// of the platform's audio, unless SDL_AUDIODRIVER names a driver (the disk
// driver writes what was heard to a file).
Engine::AudioOptions HeadlessAudio() {
  Engine::AudioOptions options;
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  // A variable set to the empty string counts as unset.
  options.driver = chosen && *chosen ? chosen : Engine::kSilentDriver;
  return options;
}

} // namespace

int RunHeadlessScene(const GameFlags& flags, std::int64_t seed, std::shared_ptr<Vexa::ServicesConfig> services) {
  std::shared_ptr<Engine::ReplayInputSource> replay;
  if (!flags.replay.empty()) {
    if (!(replay = OpenReplay(flags))) return kExitBadFile;
    seed = static_cast<std::int64_t>(replay->Header().seed);
  }
  // Comes before the load, so random draws made while the scene is built also follow the seed.
  Engine::Random::InitState(seed);
  const Engine::AudioSession audio(HeadlessAudio());
  Engine::Runner runner;
  runner.SetBuildList({Scene(flags, std::move(services))});
  runner.LoadScene(0);
  AddVerdictLog(runner.world());
  WatchConfiguration(flags, runner.world());
  // Consent is settled before the replay is installed, so it uses up none of the file's frames.
  if (auto exitCode = Consent(runner, flags.acceptConsent, false)) return *exitCode;
  if (!flags.record.empty() && !StartRecording(flags, seed)) return kExitBadFile;
  // Zero or a negative value falls back to 60 steps a second; a replay ignores this delta.
  const double delta = flags.fixedDelta > 0 ? flags.fixedDelta : 1.0 / 60.0;
  if (replay) {
    Engine::Input::SetSource(replay);
    // With 500 recorded deltas, --frames 120 stops after 120 steps; without it all 500 are played,
    // unless the game quits sooner.
    for (std::int64_t frame = 0; !runner.HasQuit() && (!flags.framesGiven || frame < flags.frames); ++frame) {
      const auto next = replay->NextDelta();
      if (!next) break;
      runner.Step(*next);
    }
  } else {
    runner.StepFrames(static_cast<int>(flags.frames), delta);
  }
  // Must precede AfterFinalSave, which reads how the last save went.
  runner.Quit();
  return AfterFinalSave(0);
}

std::optional<int> RunWindow(const GameFlags& flags, std::int64_t seed,
                             std::shared_ptr<Vexa::ServicesConfig> services) {
#if VEXA_HAS_WINDOW
  std::shared_ptr<Engine::ReplayInputSource> replay;
  if (!flags.replay.empty()) {
    if (!(replay = OpenReplay(flags))) return kExitBadFile;
    seed = static_cast<std::int64_t>(replay->Header().seed);
  }
  Engine::WindowOptions options;
  options.width = flags.width;
  options.height = flags.height;
  options.fixedDelta = flags.fixedDelta;
  options.frames = flags.framesGiven ? flags.frames : 0;
  options.screenshotPath = flags.screenshot;
  options.benchFrames = flags.benchFrames;
  options.logOpenFailure = false; // the caller says in one line what runs instead
  Engine::WindowApp app(options);
  // Returns before audio, random state or scene are touched, so the caller can start another kind
  // of run.
  if (!app.Open()) return std::nullopt;
  const Engine::AudioSession audio;
  Engine::Random::InitState(seed);
  app.runner().SetBuildList({Scene(flags, std::move(services))});
  app.runner().LoadScene(0);
  AddVerdictLog(app.world());
  WatchConfiguration(flags, app.world());
  if (auto exitCode = Consent(app.runner(), flags.acceptConsent, true)) return *exitCode;
  if (!flags.record.empty() && !StartRecording(flags, seed)) return kExitBadFile;
  if (replay) {
    Engine::Input::SetSource(replay);
    // The callback shares ownership of the replay that also supplies the input, so deltas and
    // input come from one file.
    app.SetFrameDeltas([replay] { return replay->NextDelta(); });
  }
  const Engine::WindowRunResult result = app.Run();
  if (flags.benchFrames > 0) std::printf("frame times: %s\n", Engine::Describe(result.frameTimes).c_str());
  // A missing screenshot gives 1, the same code as a failed save, so only the lines on stderr tell
  // them apart.
  if (!flags.screenshot.empty() && !result.screenshotWritten) {
    std::fprintf(stderr, "vexa-game: the screenshot '%s' could not be written\n", flags.screenshot.c_str());
    return AfterFinalSave(1);
  }
  return AfterFinalSave(0);
#else
  (void)flags;
  (void)seed;
  (void)services;
  return std::nullopt;
#endif
}

} // namespace App

// vexa-game entry point: starts the platform from the shared flags, then plays
// the game: in a window (falling back to the headless solver when no window
// can be opened), the scene headless for a number of frames, or the autoplay
// (solve, empty, offside or posts) over a range of levels with its report, each
// headless run recordable and replayable; or the framework's test scene in a
// window or headless. The consent gate comes first (see ConsentStart.h).
#include "App/AutoplayWorkers.h"
#include "App/ConsentStart.h"
#include "App/GameFlags.h"
#include "App/PersistentServices.h"
#include "App/RunEnd.h"
#include "App/RunRecording.h"
#include "App/SceneRuns.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Platform/ProgramArgs.h"
#include "Engine/Random/Random.h"
#include "Engine/Sdk/SdkAttempts.h"
#include "Game/Autoplay/AutoplayReport.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "Services/ServicesConfig.h"

#include <cstdio>
#include <iostream>

namespace {
// The autoplay in this process (one job) or on worker processes; the same
// lines either way.
int RunAutoplay(const App::GameFlags& flags, std::int64_t seed, std::shared_ptr<Vexa::ServicesConfig> services) {
  std::shared_ptr<Engine::ReplayInputSource> replay;
  if (!flags.replay.empty()) {
    if (!(replay = App::OpenReplay(flags))) return 2;
    seed = static_cast<std::int64_t>(replay->Header().seed);
  }
  Vexa::AutoplayOptions options;
  options.mode = *flags.autoplay;
  options.firstLevel = flags.firstLevel;
  options.lastLevel = flags.lastLevel;
  options.aimError = static_cast<float>(flags.aimErrorCm) / 100.0f;
  options.measureMargin = flags.margins;
  auto printLine = [&flags](const Vexa::LevelResult& r) {
    if (!flags.json) std::printf("%s\n", Vexa::FormatLevelLine(r).c_str()), std::fflush(stdout);
  };
  auto replayEnded = [&replay] { return replay && replay->AtEnd(); };
  // Plays `playing` in this process with the consent gate first, then the
  // recording or the replay of its input.
  auto play = [&](const Vexa::AutoplayOptions& playing, const App::PlayHooks& hooks,
                  bool& finished) -> std::optional<int> {
    std::optional<int> stopExit;
    auto afterLoad = [&](Engine::Runner& runner) {
      if ((stopExit = App::ResolveConsent(runner, flags.acceptConsent))) return false;
      if (replay) Engine::Input::SetSource(std::make_shared<App::ReplayAlongside>(replay, Engine::Input::Source()));
      else if (!flags.record.empty() && !App::StartRecording(flags, seed)) stopExit = 2;
      return !stopExit;
    };
    const auto run = Vexa::RunAutoplay(playing, Vexa::GameConfigPath(), flags.frames, seed, hooks.onLevel,
                                       App::PersistentServices(services, hooks.progress), afterLoad, replayEnded,
                                       hooks.beforeQuit);
    finished = run.finished;
    return stopExit;
  };

  // A recording or a replay is one process's input, so it plays as one job.
  const bool oneStream = !flags.record.empty() || replay;
  const int jobs = oneStream ? 1 : flags.jobs > 0 ? flags.jobs : App::UsableCores();
  std::vector<Vexa::LevelResult> levels;
  bool finished = false;
  if (jobs == 1 || flags.firstLevel == flags.lastLevel) {
    std::vector<Vexa::LevelResult> seen;
    auto keep = [&](const Vexa::LevelResult& r) {
      seen.push_back(r);
      printLine(r);
    };
    if (auto exitCode = play(options, {keep, nullptr, nullptr}, finished)) return *exitCode;
    levels = std::move(seen);
  } else {
    // The consent is answered once, here, so that the workers find it stored.
    if (auto exitCode = App::AnswerConsentFirst(seed, services, flags.acceptConsent)) return *exitCode;
    auto workers = App::RunAutoplayWorkers(options, jobs, play, printLine);
    if (workers.exitCode) return *workers.exitCode;
    levels = std::move(workers.levels);
    finished = workers.finished;
  }
  std::printf("%s\n", flags.json ? Vexa::FormatJson(levels).c_str() : Vexa::FormatSummary(levels).c_str());
  if (!finished) {
    if (replayEnded())
      std::fprintf(stderr, "vexa-game: the replay '%s' ended before the last level\n", flags.replay.c_str());
    else
      std::fprintf(stderr, "vexa-game: stopped at the frame limit (%lld frames) before the last level\n",
                   static_cast<long long>(flags.frames));
    return App::AfterFinalSave(1);
  }
  return App::AfterFinalSave(0);
}
} // namespace

int main(int argc, char** argv) {
  const Engine::ProgramInfo program{"vexa-game", App::GameFlags::Help};
  const Engine::SdkAttemptsStopper stopSdkThreads; // before the exit handlers run
  if (auto done = Engine::RunStandardFlags(program, argc, argv, std::cout)) return *done;
  Engine::CommandLine commandLine;
  App::GameFlags flags;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
    flags = App::GameFlags::Parse(commandLine.rest);
  } catch (const std::exception& e) {
    return Engine::UsageFailure(program, e.what(), std::cerr);
  }
  if (flags.help) {
    std::fputs(App::GameFlags::Help.c_str(), stdout);
    return 0;
  }
  if (auto error = Engine::StartPlatform(commandLine, {.lockData = true})) {
    std::fprintf(stderr, "vexa-game: %s\n", error->c_str());
    return 2;
  }
  std::shared_ptr<Vexa::ServicesConfig> services;
  try {
    services = Vexa::ServicesConfig::Load(Vexa::ServicesConfig::DefaultPath());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-game: %s\n", e.what());
    return 2;
  }
  const std::int64_t seed = commandLine.seed.value_or(App::GameFlags::kDefaultSeed);
  if (flags.autoplay) return RunAutoplay(flags, seed, services);
  if (flags.headless) return App::RunHeadlessScene(flags, seed, services);
  if (auto exitCode = App::RunWindow(flags, seed, services)) return *exitCode;
  if (flags.scene == App::SceneKind::Test) {
    std::fprintf(stderr, "vexa-game: no window could be opened (no display?); running the test scene headless instead\n");
    App::GameFlags headless = flags;
    headless.headless = true;
    return App::RunHeadlessScene(headless, seed, services);
  }
  std::fprintf(stderr, "vexa-game: no window could be opened (no display?); running the headless solver instead\n");
  App::GameFlags solver = flags;
  solver.headless = true;
  solver.autoplay = Vexa::AutoplayMode::Solve;
  solver.frames = App::GameFlags::kDefaultAutoplayFrames;
  return RunAutoplay(solver, seed, services);
}

// vexa-game entry point: starts the platform from the shared flags, then plays
// the game: in a window (falling back to the headless solver when no window
// can be opened), the scene headless for a number of frames, or the autoplay
// (solve, empty, offside or posts) over a range of levels with its report. The
// consent gate comes first (see ConsentStart.h).
#include "App/ConsentStart.h"
#include "App/GameFlags.h"
#include "App/PersistentServices.h"
#include "App/SceneRuns.h"
#include "Engine/Core/Runner.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Random/Random.h"
#include "Game/Autoplay/AutoplayReport.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "Services/ServicesConfig.h"

#include <cstdio>

namespace {
int RunAutoplay(const App::GameFlags& flags, std::int64_t seed, std::shared_ptr<Vexa::ServicesConfig> services) {
  Vexa::AutoplayOptions options;
  options.mode = *flags.autoplay;
  options.firstLevel = flags.firstLevel;
  options.lastLevel = flags.lastLevel;
  auto printLine = [&flags](const Vexa::LevelResult& r) {
    if (!flags.json) std::printf("%s\n", Vexa::FormatLevelLine(r).c_str()), std::fflush(stdout);
  };
  std::optional<int> consentExit;
  auto afterLoad = [&](Engine::Runner& runner) {
    consentExit = App::ResolveConsent(runner, flags.acceptConsent);
    return !consentExit;
  };
  const auto run = Vexa::RunAutoplay(options, Vexa::GameConfigPath(), flags.frames, seed, printLine,
                                     App::PersistentServices(std::move(services)), afterLoad);
  if (consentExit) return *consentExit;
  std::printf("%s\n", flags.json ? Vexa::FormatJson(run.levels).c_str() : Vexa::FormatSummary(run.levels).c_str());
  if (!run.finished) {
    std::fprintf(stderr, "vexa-game: stopped at the frame limit (%lld frames) before the last level\n",
                 static_cast<long long>(flags.frames));
    return 1;
  }
  return 0;
}
} // namespace

int main(int argc, char** argv) {
  Engine::CommandLine commandLine;
  App::GameFlags flags;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
    flags = App::GameFlags::Parse(commandLine.rest);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-game: %s\n", e.what());
    return 2;
  }
  if (auto error = Engine::StartPlatform(commandLine)) {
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
  std::fprintf(stderr, "vexa-game: no window could be opened (no display?); running the headless solver instead\n");
  App::GameFlags solver = flags;
  solver.headless = true;
  solver.autoplay = Vexa::AutoplayMode::Solve;
  solver.frames = App::GameFlags::kDefaultAutoplayFrames;
  return RunAutoplay(solver, seed, services);
}

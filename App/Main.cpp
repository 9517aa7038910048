// vexa-game entry point: starts the platform from the shared flags, then runs
// the demo scene headless for a number of frames (after the consent gate).
#include "App/ConsentStart.h"
#include "App/DemoScene.h"
#include "Engine/Core/World.h"
#include "Services/ServicesConfig.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runner.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  Engine::CommandLine commandLine;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-game: %s\n", e.what());
    return 2;
  }
  if (auto error = Engine::StartPlatform(commandLine)) {
    std::fprintf(stderr, "vexa-game: %s\n", error->c_str());
    return 2;
  }
  int frames = 180;
  bool acceptConsent = false;
  const auto& rest = commandLine.rest;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--frames" && i + 1 < rest.size()) {
      frames = std::atoi(rest[++i].c_str());
    } else if (rest[i] == "--accept-consent") {
      acceptConsent = true;
    } else if (rest[i] != "--headless") {
      std::fprintf(stderr, "vexa-game: unknown argument '%s'\n", rest[i].c_str());
      return 2;
    }
  }
  std::shared_ptr<Vexa::ServicesConfig> servicesConfig;
  try {
    servicesConfig = Vexa::ServicesConfig::Load(Vexa::ServicesConfig::DefaultPath());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-game: %s\n", e.what());
    return 2;
  }
  Engine::Runner runner;
  runner.SetBuildList({App::DemoScene(servicesConfig)});
  runner.LoadScene(0);
  auto* consent = runner.world().FindObjectOfType<Vexa::ConsentController>(true);
  if (auto exitCode = App::ResolveConsent(runner, consent, acceptConsent)) return *exitCode;
  runner.StepFrames(frames, 1.0 / 60.0);
  runner.Quit();
  return 0;
}

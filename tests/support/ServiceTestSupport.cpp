// Settings overrides and the bounded stepping loop.
#include "support/ServiceTestSupport.h"

#include "Engine/Platform/Settings.h"
#include "support/ScopedEnv.h"

#include <chrono>
#include <memory>
#include <thread>

namespace VexaTest {

void InstallSettings(const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::unique_ptr<ScopedEnv>> env;
  for (const auto& [key, value] : overrides)
    env.push_back(std::make_unique<ScopedEnv>(Engine::Settings::EnvironmentName(key), value));
  Engine::Settings::Install(Engine::Settings::Load(Engine::Settings::Locate(std::nullopt)));
}

bool StepUntil(Engine::Runner& runner, const std::function<bool()>& done, double maxWallSeconds) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    runner.Step(1.0 / 60.0);
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

} // namespace VexaTest

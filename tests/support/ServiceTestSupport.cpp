// Settings overrides, the bounded stepping loop and the services scene.
#include "support/ServiceTestSupport.h"

#include "Engine/Platform/Settings.h"
#include "Framework/DataController.h"
#include "Framework/EventController.h"
#include "Framework/StaticObjectsContainer.h"
#include "Services/ServicesController.h"
#include "support/ScopedEnv.h"

#include <chrono>
#include <memory>
#include <thread>

namespace VexaTest {

// Prepares the settings, the scene and the frame loop a services test runs on. A test installs its
// settings, passes the factory from ServicesScene to a runner, and steps with StepUntil until the
// services reach the expected state. The factory writes the created components into the caller's
// parts, which is how the test reaches them afterwards.
void InstallSettings(const std::vector<std::pair<std::string, std::string>>& overrides) {
  // The overrides must stay set until Load has read them; they are undone on return. ScopedEnv
  // cannot be copied, so the vector holds pointers.
  std::vector<std::unique_ptr<ScopedEnv>> env;
  for (const auto& [key, value] : overrides)
    env.push_back(std::make_unique<ScopedEnv>(Engine::Settings::EnvironmentName(key), value));
  Engine::Settings::Install(Engine::Settings::Load(Engine::Settings::Locate(std::nullopt)));
}

bool StepUntil(Engine::Runner& runner, const std::function<bool()>& done, double maxWallSeconds) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
  // A condition that already holds costs no step. It is tested once more on return, because the
  // last step may have met it just as the time ran out.
  while (!done() && std::chrono::steady_clock::now() < limit) {
    runner.Step(1.0 / 60.0); // waits for the peer while a request is in flight
  }
  return done();
}

} // namespace VexaTest

namespace VexaTest {

Engine::SceneFactory ServicesScene(Journal& journal, ServicesSceneParts& parts, ServicesSceneOptions options) {
  // The journal and parts are captured by reference and must outlive the factory and its scene;
  // the options are copied.
  return [&journal, &parts, options](Engine::Scene&) {
    // Clears pointers left from an earlier run of the factory, including those this layout does
    // not fill.
    parts = {};
    if (options.withContainer) {
      Engine::GameObject* statics = Engine::GameObject::Create("StaticObjects");
      auto* container = statics->AddComponent<Vexa::StaticObjectsContainer>();
      Engine::GameObject* controllers = MakeChild(statics, "Controllers");
      container->staticControllersParent = &controllers->transform();
      if (options.withDataController) {
        parts.data = MakeChild(controllers, "Data")->AddComponent<Vexa::DataController>();
        parts.data->m_GameConfig = std::make_shared<Vexa::GameConfig>();
      }
      parts.hub = MakeChild(controllers, "Services")->AddComponent<Vexa::ServicesController>();
      parts.hub->config = std::make_shared<Vexa::ServicesConfig>();
      // Runs after the config is assigned, so the callback can edit it.
      if (options.setUpHub) options.setUpHub(*parts.hub);
    }
    parts.root = Engine::GameObject::Create("Root");
    parts.root->AddComponent<Vexa::EventController>();
    parts.probe = MakeChild(parts.root, "Probe")->AddComponent<ProbeController>(&journal, "probe");
    if (options.addToRoot) options.addToRoot(*parts.root);
  };
}

} // namespace VexaTest

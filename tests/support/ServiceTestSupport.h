// Helpers for tests of the services: settings of the run with some keys
// replaced (through their environment overrides), stepping a runner until an
// HTTP-driven condition holds (bounded in wall time), and the scene layout
// of the persistent controllers.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Scene.h"
#include "support/ProbeController.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VexaTest {

// Installs the checkout's settings with `overrides` (key, value) applied.
void InstallSettings(const std::vector<std::pair<std::string, std::string>>& overrides = {});

// Steps 1/60 s frames (each waits for the peer while a request is in flight)
// until `done` or `maxWallSeconds` have passed; returns `done()`.
bool StepUntil(Engine::Runner& runner, const std::function<bool()>& done, double maxWallSeconds = 10);

} // namespace VexaTest

namespace Vexa {
class ServicesController;
class DataController;
} // namespace Vexa

namespace VexaTest {

// The persistent layout the game uses: a static container whose controllers
// are [the data controller,] the services hub, and an event controller root
// with a probe recording what it receives.
struct ServicesSceneParts {
  Vexa::ServicesController* hub = nullptr;
  Vexa::DataController* data = nullptr; // when asked for
  ProbeController* probe = nullptr;
  Engine::GameObject* root = nullptr;
};
struct ServicesSceneOptions {
  bool withDataController = false;
  bool withContainer = true; // false: a scene with only the event controller and its probe
  std::function<void(Vexa::ServicesController&)> setUpHub;
  // Adds scene controllers under the event controller root, after the probe.
  std::function<void(Engine::GameObject& root)> addToRoot;
};
Engine::SceneFactory ServicesScene(Journal& journal, ServicesSceneParts& parts, ServicesSceneOptions options = {});

} // namespace VexaTest

// Helpers for tests of the services: settings of the run with some keys
// replaced (through their environment overrides), and stepping a runner until
// an HTTP-driven condition holds (bounded in wall time).
#pragma once
#include "Engine/Core/Runner.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VexaTest {

// Installs the checkout's settings with `overrides` (key, value) applied.
void InstallSettings(const std::vector<std::pair<std::string, std::string>>& overrides = {});

// Steps 1/60 s frames, with a short real pause between them for the peer,
// until `done` or `maxWallSeconds` have passed; returns `done()`.
bool StepUntil(Engine::Runner& runner, const std::function<bool()>& done, double maxWallSeconds = 10);

} // namespace VexaTest

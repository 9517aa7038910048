// The tap counter's one scene, built by code.
#pragma once
#include "Engine/Core/Scene.h"
#include "Services/ServicesConfig.h"

#include <memory>

namespace TapCounter {

// The scene entry: the persistent data controller and services hub (with its
// consent screen), the event controller root, the tap counter controller and
// its UI (a count label and a TAP button), and the developer modules root
// with the cheat panel.
Engine::SceneEntry TapCounterScene(std::shared_ptr<Vexa::ServicesConfig> services);

} // namespace TapCounter

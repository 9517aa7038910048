// A tiny scene whose components log their lifecycle, with the persistent
// services and the consent screen: what the headless runner shows before the
// game is wired in.
#pragma once
#include "Engine/Core/Scene.h"
#include "Services/ServicesConfig.h"

#include <memory>

namespace App {
Engine::SceneEntry DemoScene(std::shared_ptr<Vexa::ServicesConfig> servicesConfig);
}

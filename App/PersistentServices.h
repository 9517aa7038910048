// The persistent controllers of the game scene: under the static container's
// controllers parent, the data controller and then the services hub (in that
// discovery order); beside them the consent screen. Called while the scene
// is being built.
#pragma once
#include "Game/Scene/GameScene.h"
#include "Engine/Core/Transform.h"
#include "Framework/GameConfig.h"
#include "Services/ServicesConfig.h"

#include <memory>

namespace App {

void AddPersistentServices(Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig,
                           std::shared_ptr<Vexa::ServicesConfig> servicesConfig);
// The scene-building hook that adds them, for Vexa::GameScene.
Vexa::PersistentControllers PersistentServices(std::shared_ptr<Vexa::ServicesConfig> servicesConfig);

} // namespace App

// The persistent controllers of the game scene: under the static container's
// controllers parent, the data controller and then the services hub (in that
// discovery order); beside them the consent screen, and a log of the daily
// missions' progress events when one is asked for. Called while the scene is
// being built.
#pragma once
#include "Game/Scene/GameScene.h"
#include "Engine/Core/Transform.h"
#include "Framework/GameConfig.h"
#include "Game/Missions/MissionProgressLog.h"
#include "Services/ServicesConfig.h"

#include <memory>
#include <vector>

namespace App {

using ProgressEvents = std::shared_ptr<std::vector<Vexa::MissionProgressEvent>>;

// With `progress` set, the progress events raised in the scene are appended to it.
void AddPersistentServices(Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig,
                           std::shared_ptr<Vexa::ServicesConfig> servicesConfig, ProgressEvents progress = {});
// The scene-building hook that adds them, for Vexa::GameScene.
Vexa::PersistentControllers PersistentServices(std::shared_ptr<Vexa::ServicesConfig> servicesConfig,
                                               ProgressEvents progress = {});

} // namespace App

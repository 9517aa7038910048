// The persistent controllers the game runs with: the data controller, then
// the services hub with the checkout's services configuration, for tests that
// build the game scene with its hub (the daily missions need it).
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Framework/DataController.h"
#include "Framework/GameConfig.h"
#include "Services/ServicesConfig.h"
#include "Services/ServicesController.h"
#include "support/TestPaths.h"

#include <memory>

namespace VexaTest {

inline void AddGameServices(Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig) {
  Engine::GameObject* data = Engine::GameObject::Create("DataController");
  data->transform().SetParent(&controllers);
  data->AddComponent<Vexa::DataController>()->m_GameConfig = std::move(gameConfig);
  Engine::GameObject* hub = Engine::GameObject::Create("ServicesController");
  hub->transform().SetParent(&controllers);
  hub->AddComponent<Vexa::ServicesController>()->config =
      Vexa::ServicesConfig::Load(SourceDir() + "/assets/ServicesConfig.json");
}

} // namespace VexaTest

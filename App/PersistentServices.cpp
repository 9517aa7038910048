// Builds the static-objects container with its controllers and the consent screen.
#include "App/PersistentServices.h"

#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Ui/EventSystem.h"
#include "Framework/DataController.h"
#include "Framework/StaticObjectsContainer.h"
#include "Services/Consent/ConsentScreen.h"
#include "Services/ServicesController.h"

namespace App {

void AddPersistentServices(std::shared_ptr<Vexa::GameConfig> gameConfig,
                           std::shared_ptr<Vexa::ServicesConfig> servicesConfig) {
  Engine::GameObject* statics = Engine::GameObject::Create("StaticObjectsContainer");
  auto* container = statics->AddComponent<Vexa::StaticObjectsContainer>();
  Engine::GameObject* controllers = Engine::GameObject::Create("Controllers");
  controllers->transform().SetParent(&statics->transform());
  container->staticControllersParent = &controllers->transform();

  Engine::GameObject* dataObject = Engine::GameObject::Create("DataController");
  dataObject->transform().SetParent(&controllers->transform());
  auto* data = dataObject->AddComponent<Vexa::DataController>();
  data->m_GameConfig = std::move(gameConfig);

  Engine::GameObject* hubObject = Engine::GameObject::Create("ServicesController");
  hubObject->transform().SetParent(&controllers->transform());
  auto* hub = hubObject->AddComponent<Vexa::ServicesController>();
  hub->config = std::move(servicesConfig);
  data->m_ServicesController = hub;
}

Vexa::ConsentController* AddConsentScreen() {
  if (!Engine::World::Current().FindObjectOfType<Engine::EventSystem>(true))
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  return Vexa::BuildConsentScreen();
}

} // namespace App

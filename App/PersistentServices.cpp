// Builds the persistent controllers and the consent screen.
#include "App/PersistentServices.h"

#include "Framework/DataController.h"
#include "Services/Consent/ConsentScreen.h"
#include "Services/ServicesController.h"

namespace App {

void AddPersistentServices(Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig,
                           std::shared_ptr<Vexa::ServicesConfig> servicesConfig) {
  Engine::GameObject* dataObject = Engine::GameObject::Create("DataController");
  dataObject->transform().SetParent(&controllers);
  auto* data = dataObject->AddComponent<Vexa::DataController>();
  data->m_GameConfig = std::move(gameConfig);

  Engine::GameObject* hubObject = Engine::GameObject::Create("ServicesController");
  hubObject->transform().SetParent(&controllers);
  auto* hub = hubObject->AddComponent<Vexa::ServicesController>();
  hub->config = std::move(servicesConfig);
  data->m_ServicesController = hub;

  Vexa::BuildConsentScreen();
}

Vexa::PersistentControllers PersistentServices(std::shared_ptr<Vexa::ServicesConfig> servicesConfig) {
  return [servicesConfig](Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig) {
    AddPersistentServices(controllers, std::move(gameConfig), servicesConfig);
  };
}

} // namespace App

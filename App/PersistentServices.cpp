// Builds the persistent controllers, the consent screen and the progress log.
#include "App/PersistentServices.h"

#include "Framework/DataController.h"
#include "Services/Consent/ConsentScreen.h"
#include "Services/ServicesController.h"

namespace App {

// Creates one object per controller under the given parent, adds its component, then fills in that
// component's fields, so nothing assigned here is available while AddComponent runs. The data
// controller receives the config and a raw pointer to the hub, which is why that pointer is set
// last. PersistentServices packages the same call as a callback, holding the services config and
// progress log until the scene supplies the parent and game config.
void AddPersistentServices(Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig,
                           std::shared_ptr<Vexa::ServicesConfig> servicesConfig, ProgressEvents progress) {
  Engine::GameObject* dataObject = Engine::GameObject::Create("DataController");
  dataObject->transform().SetParent(&controllers);
  auto* data = dataObject->AddComponent<Vexa::DataController>();
  data->m_GameConfig = std::move(gameConfig);

  Engine::GameObject* hubObject = Engine::GameObject::Create("ServicesController");
  hubObject->transform().SetParent(&controllers);
  auto* hub = hubObject->AddComponent<Vexa::ServicesController>();
  hub->config = std::move(servicesConfig);
  data->m_ServicesController = hub;

  if (progress) {
    Engine::GameObject* logObject = Engine::GameObject::Create("MissionProgressLog");
    logObject->transform().SetParent(&controllers);
    logObject->AddComponent<Vexa::MissionProgressLog>()->log = std::move(progress);
  }

  Vexa::BuildConsentScreen();
}

Vexa::PersistentControllers PersistentServices(std::shared_ptr<Vexa::ServicesConfig> servicesConfig,
                                               ProgressEvents progress) {
  // Both pointers are captured by value, so the callback keeps config and log alive after this
  // function returns.
  return [servicesConfig, progress](Engine::Transform& controllers, std::shared_ptr<Vexa::GameConfig> gameConfig) {
    AddPersistentServices(controllers, std::move(gameConfig), servicesConfig, progress);
  };
}

} // namespace App

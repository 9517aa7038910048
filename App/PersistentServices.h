// The persistent controllers every game scene carries: a static-objects
// container whose children are the data controller and then the services
// hub (in that discovery order), and the consent screen with an event system
// to press its buttons. Called while a scene is being built.
#pragma once
#include "Framework/GameConfig.h"
#include "Services/Consent/ConsentController.h"
#include "Services/ServicesConfig.h"

#include <memory>

namespace App {

void AddPersistentServices(std::shared_ptr<Vexa::GameConfig> gameConfig,
                           std::shared_ptr<Vexa::ServicesConfig> servicesConfig);
// The consent screen; adds an event system when the scene has none yet.
Vexa::ConsentController* AddConsentScreen();

} // namespace App

// The developer modules root's wake-up: single instance, survive loads,
// publish the panel and the sheet download, frame rate, log filter.
#include "Modules/ModuleController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Application.h"
#include "Framework/LogSwitch.h"

namespace _VexaModules {

static_assert(ModuleController::LOG_ENABLED_KEY == Vexa::LogSwitch::LOG_ENABLED_KEY);

Engine::Ref<ModuleController> ModuleController::instance;
Engine::Ref<CheatCode> ModuleController::cheatCode;
Engine::Ref<GoogleSheetToCSV> ModuleController::googleSheetToCsv;

void ModuleController::Awake() {
  if (ModuleController* live = instance.Get(); live && live != this) {
    Engine::World::Current().Destroy(&gameObject());
    return;
  }
  instance = this;
  Engine::World::Current().DontDestroyOnLoad(&gameObject());
  cheatCode = gameObject().GetComponentInChildren<CheatCode>(true);
  googleSheetToCsv = gameObject().GetComponentInChildren<GoogleSheetToCSV>(true);
  Engine::Application::SetTargetFrameRate(60);
  Vexa::LogSwitch::Apply();
}

} // namespace _VexaModules

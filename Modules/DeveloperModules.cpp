// Building the developer modules root's objects.
#include "Modules/DeveloperModules.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Modules/GoogleSheetToCSV.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "Modules/ShowFPS.h"

namespace _VexaModules {

CheatCode* BuildDeveloperModules() {
  Engine::GameObject* root = Engine::GameObject::Create("ModuleController");
  Engine::GameObject* panelObject = Engine::GameObject::Create("CheatCode");
  panelObject->transform().SetParent(&root->transform(), false);
  Engine::GameObject* reporter = Engine::GameObject::Create("Reporter");
  reporter->transform().SetParent(&panelObject->transform(), false);
  reporter->AddComponent<LogViewer>();
  auto* panel = panelObject->AddComponent<CheatCode>();
  // Last, so its GUI pass comes after the panel's and the viewer's: the
  // frame rate stays readable over both.
  Engine::GameObject* fps = Engine::GameObject::Create("ShowFPS");
  fps->transform().SetParent(&panelObject->transform(), false);
  fps->AddComponent<ShowFPS>();
  fps->SetActive(false);
  Engine::GameObject* sheet = Engine::GameObject::Create("GoogleSheetToCSV");
  sheet->transform().SetParent(&root->transform(), false);
  sheet->AddComponent<GoogleSheetToCSV>();
  root->AddComponent<ModuleController>();
  return panel;
}

} // namespace _VexaModules

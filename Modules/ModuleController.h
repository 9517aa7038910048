// The root of the developer modules: one instance for the whole run (a second
// root, from a scene loaded again, destroys itself at once), kept across
// scene loads, publishing the cheat panel and the sheet-download component
// found among its children. When it
// wakes it fixes the frame rate at 60 and applies the stored log switch.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Modules/CheatCode.h"
#include "Modules/GoogleSheetToCSV.h"

#include <string_view>

namespace _VexaModules {

class ModuleController final : public Engine::ComponentOf<ModuleController> {
public:
  static constexpr std::string_view LOG_ENABLED_KEY = "unityLogger.logEnabled";

  static Engine::Ref<ModuleController> instance;
  static Engine::Ref<CheatCode> cheatCode;
  static Engine::Ref<GoogleSheetToCSV> googleSheetToCsv;

  ModuleController() = default;
  ModuleController(const ModuleController& other) : ComponentOf<ModuleController>(other) {}

  void Awake() override;
};

} // namespace _VexaModules

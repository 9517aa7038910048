// The A/B test controller's start handler, the interval it sets, and the
// variant dropdown it registers with the cheat panel.
#include "Services/ABTest/ABTestController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Modules/ModuleController.h"
#include "Services/ServicesController.h"

namespace Vexa {

void ABTestController::LocateController() { Controllers::Add<ABTestController>(this); }

bool ABTestController::IsActive() { return gameObject().activeSelf(); }

void ABTestController::BehaviourStart() {
  m_Dropdown.reset();
  ServicesController* hub = Services();
  if (!hub || !hub->config || hub->config->abTestConfigs.empty()) return;
  const std::shared_ptr<ABTestConfig>& test = hub->config->abTestConfigs.back();
  if (!test || !hub->ABTest()) {
    Engine::Log::Error("ABTestController: no A/B test module or test to apply", this);
    return;
  }
  m_KeyName = test->KeyName;
  const int abValue = hub->ABTest()->GetValue(m_KeyName, 0);
  UpdateAbFullAds(abValue);
  if (test->ListEventsAB.empty()) return;
  // A stored index outside the list (a negative one) selects the first option.
  const int options = static_cast<int>(test->ListEventsAB.size());
  m_Dropdown = ABTestDropdown{m_KeyName, test->ListEventsAB, abValue >= 0 && abValue < options ? abValue : 0};
  RegisterDropdown();
}

void ABTestController::UpdateAbFullAds(int abValue) {
  Game()->timeDelayFullAds = abValue == 0 ? FULL_ADS_DELAY_VARIANT_0 : FULL_ADS_DELAY_OTHER;
}

void ABTestController::ChooseVariant(int abValue) {
  UpdateAbFullAds(abValue);
  if (m_Dropdown) m_Dropdown->value = abValue;
  if (ServicesController* hub = Services(); hub && !m_KeyName.empty()) {
    hub->DataNormal()->SetInt(m_KeyName, abValue);
    hub->DataNormal()->Save();
  }
  EventController::RaiseEvent(EventList::GamePlay::RESET_CONFIG, EventParam());
}

// Without the developer modules in the scene there is no panel to offer it to.
void ABTestController::RegisterDropdown() {
  _VexaModules::CheatCode* panel = _VexaModules::ModuleController::cheatCode.Get();
  if (!panel || !m_Dropdown) return;
  panel->AddCheatCodeButtonWithDropdown(
      m_Dropdown->buttonText,
      [this](_VexaModules::CheatCodeParam& param) {
        if (param.dropdownParam) ChooseVariant(param.dropdownParam->value);
      },
      m_Dropdown->options, m_Dropdown->value, this);
}

} // namespace Vexa

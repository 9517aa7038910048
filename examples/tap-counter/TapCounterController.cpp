// Counting taps: the button's listener, the event, the stored count.
#include "TapCounterController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Settings.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Modules/ModuleController.h"
#include "Services/ServicesController.h"
#include "TapCounterEvents.h"
#include "TapCounterRecord.h"

#include <string>

namespace TapCounter {

void TapCounterController::LocateController() { Controllers::Add<TapCounterController>(this); }

bool TapCounterController::IsActive() { return gameObject().activeSelf(); }

// Runs once, after every controller has woken: the stored records are loaded.
void TapCounterController::BehaviourStart() {
  ShowCount(GameRecord<TapRecord>()->taps);
  if (auto* button = m_ButtonTap.Get()) button->onClick().AddListener([this] { OnTap(); });
  AddCheatCodes();
}

// A developer entry in the cheat panel, when the scene has one. Tied to this
// controller: once it is destroyed, a click on the entry does nothing.
void TapCounterController::AddCheatCodes() {
  auto* panel = _VexaModules::ModuleController::cheatCode.Get();
  if (!panel) return;
  panel->AddCheatCodeButton(
      "Reset count",
      [this](_VexaModules::CheatCodeParam&) {
        GameRecord<TapRecord>()->taps = 0;
        ShowCount(0);
      },
      this);
}

void TapCounterController::OnTap() {
  auto record = GameRecord<TapRecord>();
  record->taps += Engine::Settings::Current().GetInt("tapcounter.step"); // stored at pause and quit
  Vexa::EventController::RaiseEvent(TapEvents::TAP, Vexa::EventParam(this, record->taps));
  if (auto* services = Services()) services->PushEvent("tap", 1.0f); // analytics
}

void TapCounterController::OnEventRaise(std::string_view gameEvent, const Vexa::EventParam& param) {
  if (gameEvent == TapEvents::TAP) ShowCount(std::any_cast<int>(param.p0));
}

void TapCounterController::ShowCount(int count) {
  const std::string& label = Engine::Settings::Current().GetString("tapcounter.label");
  if (auto* text = m_TextCount.Get()) text->SetText(label + ": " + std::to_string(count));
}

} // namespace TapCounter

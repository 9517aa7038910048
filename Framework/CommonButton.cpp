// Button lookup and the click handler that raises the configured event.
#include "Framework/CommonButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Framework/EventController.h"

namespace Vexa {

Engine::Button* CommonButton::button() {
  if (!m_Button) m_Button = gameObject().GetComponent<Engine::Button>();
  return m_Button.Get();
}

void CommonButton::SetEvent(std::string eventName) {
  m_EventName = std::move(eventName);
  Engine::Button* target = button();
  if (!target) {
    Engine::Log::Error("CommonButton: no button on this object", this);
    return;
  }
  target->onClick().RemoveAllListeners();
  // The handler outlives nothing it uses: a destroyed CommonButton raises nothing.
  target->onClick().AddListener([self = Engine::Ref<CommonButton>(this)] {
    if (CommonButton* owner = self.Get()) EventController::RaiseEvent(owner->m_EventName, EventParam());
  });
}

} // namespace Vexa

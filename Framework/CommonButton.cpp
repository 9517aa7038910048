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
  // The name is copied at click time, so a listener that calls SetEvent
  // changes the next click, not what the later listeners of this one receive.
  target->onClick().AddListener([self = Engine::Ref<CommonButton>(this)] {
    if (CommonButton* owner = self.Get()) {
      const std::string eventName = owner->m_EventName;
      EventController::RaiseEvent(eventName, EventParam());
    }
  });
}

} // namespace Vexa

// A button that raises a named event when clicked: SetEvent replaces the
// handlers added at run time (those set up with the scene stay) with one that
// raises the name held at click time.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Button.h"

#include <string>

namespace Vexa {

class CommonButton final : public Engine::ComponentOf<CommonButton> {
public:
  // The button on the same object, looked up and kept on first use; null
  // when the object has none (looked up again on the next call).
  Engine::Button* button();
  // Makes a click raise `eventName` (with an empty parameter) through
  // EventController::RaiseEvent; the name is read at click time, so a later
  // SetEvent changes the next click. A button-less object is one error line
  // and nothing else. The handler does nothing once this component is gone.
  void SetEvent(std::string eventName);

  // The members a scene file sets: the button and the event name.
  static constexpr auto SceneSettings() { return std::tuple(&CommonButton::m_Button, &CommonButton::m_EventName); }

private:
  Engine::Ref<Engine::Button> m_Button;
  std::string m_EventName;
};

} // namespace Vexa

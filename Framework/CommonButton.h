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
  // The button on the same object, looked up and kept on first use.
  Engine::Button* button();
  // A button-less object is one error line and nothing else.
  void SetEvent(std::string eventName);

  static constexpr auto SceneSettings() { return std::tuple(&CommonButton::m_Button, &CommonButton::m_EventName); }

private:
  Engine::Ref<Engine::Button> m_Button;
  std::string m_EventName;
};

} // namespace Vexa

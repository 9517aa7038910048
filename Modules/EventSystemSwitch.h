// Switching the scene's UI event system off while a developer panel covers
// the game, and the same one back on afterwards (while it is off it is no
// longer the current one, so it is remembered).
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Ui/EventSystem.h"

namespace _VexaModules {

class EventSystemSwitch {
public:
  // Switches the current event system off; none in the scene: nothing.
  void Off();
  // Switches back on the one switched off, if it still exists.
  void On();

private:
  Engine::Ref<Engine::EventSystem> m_Off;
};

} // namespace _VexaModules

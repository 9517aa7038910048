// Handing the input to a developer panel drawn over the game: every enabled
// UI event system (the game's, the consent screen's, any other) is switched
// off and the engine's input hold taken, so none reads a press, not even one
// enabled while the panel shows; switching back on enables each of them
// again, in their former order, and lets go of the hold.
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Ui/EventSystem.h"

#include <vector>

namespace _VexaModules {

class EventSystemSwitch {
public:
  EventSystemSwitch() = default;
  // A copy (of a panel component) starts without the input.
  EventSystemSwitch(const EventSystemSwitch&) {}
  EventSystemSwitch& operator=(const EventSystemSwitch&) = delete;
  // Gone while holding the input (its panel destroyed): the hold is let go,
  // the event systems are left as they are.
  ~EventSystemSwitch();

  // Takes the input; already taken: nothing.
  void Off();
  // Gives the input back: the event systems switched off that still exist
  // come back on. Not taken: nothing.
  void On();
  bool IsOff() const { return m_Holding; }

private:
  std::vector<Engine::Ref<Engine::EventSystem>> m_Off;
  bool m_Holding = false;
};

} // namespace _VexaModules

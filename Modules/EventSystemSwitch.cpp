// The remembered event system switch.
#include "Modules/EventSystemSwitch.h"

namespace _VexaModules {

// Off remembers the event system it disables, and On enables that one and forgets it; an Off with
// none current keeps the earlier one.
void EventSystemSwitch::Off() {
  if (Engine::EventSystem* current = Engine::EventSystem::current()) {
    m_Off = current;
    current->SetEnabled(false);
  }
}

void EventSystemSwitch::On() {
  if (Engine::EventSystem* off = m_Off.Get()) off->SetEnabled(true);
  m_Off.Reset();
}

} // namespace _VexaModules

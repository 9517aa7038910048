// The input hand-over between the UI event systems and a developer panel.
#include "Modules/EventSystemSwitch.h"

namespace _VexaModules {

EventSystemSwitch::~EventSystemSwitch() {
  if (m_Holding) Engine::EventSystem::ReleaseInput();
}

void EventSystemSwitch::Off() {
  if (m_Holding) return;
  m_Holding = true;
  Engine::EventSystem::HoldInput();
  // Copied first: switching one off takes it out of the enabled list.
  const std::vector<Engine::EventSystem*> enabled = Engine::EventSystem::AllEnabled();
  for (Engine::EventSystem* events : enabled) m_Off.emplace_back(events);
  for (Engine::EventSystem* events : enabled) events->SetEnabled(false);
}

void EventSystemSwitch::On() {
  if (!m_Holding) return;
  m_Holding = false;
  for (const auto& off : m_Off)
    if (Engine::EventSystem* events = off.Get()) events->SetEnabled(true);
  m_Off.clear();
  Engine::EventSystem::ReleaseInput();
}

} // namespace _VexaModules

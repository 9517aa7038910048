// Floor contacts become events.
#include "Game/FloorComponent.h"

#include "Framework/EventController.h"
#include "Framework/EventList.h"

namespace Vexa {

void FloorComponent::OnCollisionEnter(const Engine::Collision&) {
  EventController::RaiseEvent(EventList::GamePlay::COLLISION, EventParam());
}

} // namespace Vexa

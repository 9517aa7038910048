// Floor contacts become events carrying the contact point.
#include "Game/FloorComponent.h"

#include "Engine/Core/Collision.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"

namespace Vexa {

void FloorComponent::OnCollisionEnter(const Engine::Collision& collision) {
  EventController::RaiseEvent(EventList::GamePlay::COLLISION, EventParam(this, collision.point));
}

} // namespace Vexa

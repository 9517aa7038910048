// The template controller's registration and event filter.
#include "Framework/_EmptyController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Framework/Controllers.h"
#include "Framework/EventList.h"

namespace Vexa {

// Registers itself with Controllers, reports its own object's active flag and logs a line when the
// NONE event arrives; other events are ignored.
void _EmptyController::LocateController() { Controllers::Add<_EmptyController>(this); }

bool _EmptyController::IsActive() { return gameObject().activeSelf(); }

void _EmptyController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  // Compares the text itself, so the match is exact and case-sensitive.
  if (gameEvent == EventList::NONE) Engine::Log::Info("event none");
}

} // namespace Vexa

// Recording the progress events with their parameter, and raising them again.
#include "Game/Missions/MissionProgressLog.h"

#include "Engine/Core/GameObject.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Game/GameController.h"

#include <any>

namespace Vexa {

// Picks the progress events out of those raised, stores them as a name and an optional int, and
// raises such a list again on request. OnEventRaise and RaiseMissionProgress mirror each other:
// what the first reads from p0, the second writes back.
bool IsMissionProgressEvent(std::string_view gameEvent) {
  return gameEvent == EventList::GamePlay::LINE_PLANTED || gameEvent == EventList::GamePlay::LEVEL_WON;
}

void RaiseMissionProgress(const std::vector<MissionProgressEvent>& events) {
  GameController* sender = Controllers::Get<GameController>();
  for (const MissionProgressEvent& e : events) {
    EventParam param(sender);
    // Without a value p0 stays unset, so a listener can tell "no number" from 0.
    if (e.value) param.p0 = *e.value;
    EventController::RaiseEvent(e.name, param);
  }
}

void MissionProgressLog::LocateController() { Controllers::Add<MissionProgressLog>(this); }

bool MissionProgressLog::IsActive() { return gameObject().activeSelf(); }

void MissionProgressLog::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
  if (!log || !IsMissionProgressEvent(gameEvent)) return;
  // The pointer form of any_cast gives null for an empty or non-int p0 instead of throwing; the
  // event is then logged without a value.
  const int* value = std::any_cast<int>(&param.p0);
  log->push_back({std::string(gameEvent), value ? std::optional<int>(*value) : std::nullopt});
}

} // namespace Vexa

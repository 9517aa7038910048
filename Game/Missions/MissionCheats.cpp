// Registering the missions' developer entries.
#include "Game/Missions/MissionCheats.h"

#include "Game/Missions/MissionsController.h"

#include <string>

namespace Vexa {

void RegisterMissionCheats(MissionsController& missions, const AddCheatButton& addButton) {
  if (!addButton) return;
  for (const std::string& name : missions.MissionNames())
    addButton("Mission +1 " + name, [&missions, name] { missions.AddProgress(name, 1); });
  addButton("Mission Reset", [&missions] { missions.ResetMissions(); });
}

} // namespace Vexa

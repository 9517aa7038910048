// Registering the missions' developer entries.
#include "Game/Missions/MissionCheats.h"

#include "Game/Missions/MissionsController.h"
#include "Modules/CheatCode.h"

#include <string>

namespace Vexa {

// Gives each name in MissionNames its own button and adds one for the reset, all calling back into
// the controller.
void RegisterMissionCheats(MissionsController& missions, _VexaModules::CheatCode& panel) {
  // Each callback copies the name but holds the controller by reference, so the controller must
  // outlive it.
  for (const std::string& name : missions.MissionNames())
    panel.AddCheatCodeButton(
        "Mission +1 " + name, [&missions, name](_VexaModules::CheatCodeParam&) { missions.AddProgress(name, 1); },
        &missions);
  panel.AddCheatCodeButton(
      "Mission Reset", [&missions](_VexaModules::CheatCodeParam&) { missions.ResetMissions(); }, &missions);
}

} // namespace Vexa

// The missions' developer entries on the cheat panel: "Mission +1 <name>" for
// each configured mission (one more progress) and "Mission Reset" (a new
// mission day now).
#pragma once

namespace _VexaModules {
class CheatCode;
}

namespace Vexa {

class MissionsController;

void RegisterMissionCheats(MissionsController& missions, _VexaModules::CheatCode& panel);

} // namespace Vexa

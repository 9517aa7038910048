// The missions' developer entries: "Mission +1 <name>" for each configured
// mission (one more progress) and "Mission Reset" (a new mission day now).
// `addButton` registers one button entry by label; the cheat panel's button
// registration fits it.
#pragma once
#include <functional>
#include <string_view>

namespace Vexa {

class MissionsController;

using AddCheatButton = std::function<void(std::string_view label, std::function<void()> onClick)>;

void RegisterMissionCheats(MissionsController& missions, const AddCheatButton& addButton);

} // namespace Vexa

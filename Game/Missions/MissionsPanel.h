// The missions panel of the game screen, built by code under the canvas: the
// corner button with its reward badge, and the panel (a card listing the
// missions with progress, reward and claim button, the gold, the time to the
// next day change) over a dimmed screen that closes it when tapped.
#pragma once
#include "Engine/Core/Transform.h"

namespace Vexa {

class MissionsController;

inline constexpr int kMissionRows = 3;

// Wires everything into `missions`' scene settings. Build it after the rest
// of the canvas so it lies on top.
void BuildMissionsPanel(Engine::Transform& canvas, MissionsController& missions);

} // namespace Vexa

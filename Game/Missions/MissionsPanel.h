// The missions panel of the game screen, built by code under the canvas: the
// corner button with its reward badge, and the panel (a card listing the
// missions with progress, reward and claim button, the gold, the time to the
// next day change) over a dimmed screen that closes it when tapped.
#pragma once
#include "Engine/Core/Transform.h"

namespace Vexa {

class MissionsController;
class GameHud;

inline constexpr int kMissionRows = 3;

// Wires everything into `missions`' scene settings: the corner button goes
// into the HUD's `safeArea`, the panel over the whole `canvas` with its card
// in a safe-area frame of its own that `hud` keeps fitted. Build it after the
// rest of the canvas so it lies on top.
void BuildMissionsPanel(Engine::Transform& canvas, Engine::Transform& safeArea, MissionsController& missions,
                        GameHud& hud);

} // namespace Vexa

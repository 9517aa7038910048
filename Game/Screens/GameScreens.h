// The screens around the level: the progress (stars on the win banner), the
// level map, the settings and the shop, each a controller under the event
// controller's root with its HUD button and panel.
#pragma once
#include "Engine/Core/Transform.h"
#include "Framework/GameConfig.h"

namespace Vexa {

class GameHud;
class LevelMapController;
class ProgressController;
class SettingsController;
class ShopController;

struct GameScreens {
  ProgressController* progress = nullptr;
  LevelMapController* map = nullptr;
  SettingsController* settings = nullptr;
  ShopController* shop = nullptr;
};

// Adds the screens' controllers under `root`.
GameScreens AddGameScreens(Engine::Transform& root);
// Builds their buttons in the HUD's safe area `area`, their panels on
// `canvas` (after the rest of it, so they lie on top) and the stars under the
// banner's win title `winTitle`.
void BuildGameScreens(const GameScreens& screens, Engine::Transform& canvas, Engine::Transform& area, GameHud& hud,
                      Engine::Transform& winTitle, const GameConfig& config);

} // namespace Vexa

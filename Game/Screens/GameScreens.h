// The screens around the level: the progress (stars on the win banner), the
// level map, the settings and the shop, each a controller under the event
// controller's root with its HUD button and panel, and the feedback
// animations over them.
#pragma once
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"
#include "Framework/GameConfig.h"

namespace Vexa {

class FeedbackController;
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
  FeedbackController* feedback = nullptr;
};

// What the screens hang on to in the rest of the scene.
struct ScreenAnchors {
  Engine::Transform* winTitle = nullptr;    // the banner's win title: the stars go below it
  Engine::RectTransform* banner = nullptr;  // the verdict banner, popped in
  Engine::Text* goldCounter = nullptr;      // where claimed gold flies
  Engine::Camera* camera = nullptr;         // shaken by a landing
};

// Adds the screens' controllers under `root`.
GameScreens AddGameScreens(Engine::Transform& root);
// Builds their buttons in the HUD's safe area `area`, their panels on
// `canvas` (after the rest of it, so they lie on top), the banner's stars and
// the flying coin, and wires the feedback to `anchors`.
void BuildGameScreens(const GameScreens& screens, Engine::Transform& canvas, Engine::Transform& area, GameHud& hud,
                      const ScreenAnchors& anchors, const GameConfig& config);

} // namespace Vexa

// Making the screens' controllers and building their parts.
#include "Game/Screens/GameScreens.h"

#include "Game/Hud/FeedbackController.h"
#include "Game/Hud/HudSprites.h"
#include "Game/Progress/LevelMapController.h"
#include "Game/Progress/ProgressController.h"
#include "Game/Progress/Stars.h"
#include "Game/Scene/SceneBuilding.h"
#include "Game/Screens/SettingsController.h"
#include "Game/Screens/ShopController.h"

namespace Vexa {

// Sets up the screens in two steps: first the controllers, then the interface they drive, with the
// GameScreens struct carrying the pointers from one step to the other. The building step
// dereferences those pointers unchecked, so it needs a struct with every controller filled in.
GameScreens AddGameScreens(Engine::Transform& root) {
  GameScreens screens;
  screens.progress = SceneBuilding::Child("ProgressController", root)->AddComponent<ProgressController>();
  screens.map = SceneBuilding::Child("LevelMapController", root)->AddComponent<LevelMapController>();
  screens.settings = SceneBuilding::Child("SettingsController", root)->AddComponent<SettingsController>();
  screens.shop = SceneBuilding::Child("ShopController", root)->AddComponent<ShopController>();
  screens.feedback = SceneBuilding::Child("FeedbackController", root)->AddComponent<FeedbackController>();
  return screens;
}

void BuildGameScreens(const GameScreens& screens, Engine::Transform& canvas, Engine::Transform& area, GameHud& hud,
                      const ScreenAnchors& anchors, const GameConfig& config) {
  const auto star = HudSprites::Star();
  // Without a win title the loop does not run and no stars are added. The centres step by 44 from
  // -44, so the first three lie at -44, 0 and 44, and a width of 40 leaves gaps of 4.
  for (int i = 0; anchors.winTitle && i < Stars::kMax; ++i) {
    Engine::RectTransform* r =
        SceneBuilding::Rect("Star", *anchors.winTitle, {0.5f, 0.5f}, {-44.0f + 44.0f * i, -50}, {40, 40});
    Engine::Image* img = SceneBuilding::AddImage(*r, Engine::Color::White(), false);
    img->SetSprite(star);
    // Stars are appended from left to right, so a star's index in the list matches its place on
    // the banner.
    screens.progress->m_BannerStars.emplace_back(img);
  }
  BuildLevelMap(canvas, area, hud, *screens.map);
  BuildSettings(canvas, area, hud, *screens.settings);
  BuildShop(canvas, area, hud, config, *screens.shop);

  FeedbackController& feedback = *screens.feedback;
  // Anchors are passed on unchecked: one left at its default reaches the feedback controller as
  // null.
  feedback.m_Banner = anchors.banner;
  feedback.m_GoldCounter = anchors.goldCounter;
  feedback.m_Camera = anchors.camera;
  // The coin flies over everything, so it is the canvas's last child.
  Engine::RectTransform* coin = SceneBuilding::Rect("Coin", canvas, {0, 0}, {0, 0}, {44, 44});
  SceneBuilding::AddImage(*coin, {1, 0.78f, 0.15f, 1}, false)->SetSprite(HudSprites::Disc());
  // The coin starts hidden; the feedback controller gets the pointer to it below.
  coin->gameObject().SetActive(false);
  feedback.m_Coin = coin;
}

} // namespace Vexa

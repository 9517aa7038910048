// The player's progress beyond the next level: the furthest level reached,
// and each won level's best stars (kept with the player record), shown on
// the win banner as the stars of the win just played.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Image.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

#include <vector>

namespace Vexa {

class ProgressController final : public Engine::ComponentOf<ProgressController, _BaseController>,
                                 public IController,
                                 public IEventListener,
                                 public IEventStart,
                                 public IEventUpdate {
public:
  // Scene settings: the banner's three stars.
  std::vector<Engine::Ref<Engine::Image>> m_BannerStars;
  static constexpr auto SceneSettings() { return std::tuple(&ProgressController::m_BannerStars); }

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourStart() override;
  void BehaviourUpdate(float deltaTime) override;

  // The stars of the last win (0 before one).
  int LastStars() const { return m_LastStars; }
  // The best stars of `level` in `player` (0: never won, or won before stars).
  static int BestStars(const PlayerSecret& player, int level);
  // Forgets the levels and stars (not the gold, materials or settings) and
  // starts again from level 1.
  static void ResetProgress(PlayerSecret& player);

private:
  void ShowStars(int stars);

  int m_PlayingLevel = 0; // the level whose Drop was pressed last
  int m_LastStars = 0;
};

} // namespace Vexa

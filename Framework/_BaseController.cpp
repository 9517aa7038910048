// The accessors: Controllers lookups for the hub and the game controller
// (named by declaration only), Pool lookups for the records and groups.
#include "Framework/_BaseController.h"

#include "Framework/Controllers.h"
#include "Framework/GameConfig.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Framework/UIGroup.h"

namespace Vexa {

// Resolves the shared objects that controllers use: Services and GameController go straight to
// Controllers, while the other accessors return their static override when it is set and ask Pool
// otherwise. An override is static, so it applies to all controllers at once.
std::shared_ptr<Vexa::Game> _BaseController::m_Game;
Engine::Ref<GamePlayGroup> _BaseController::m_GamePlay;
std::shared_ptr<PlayerSecret> _BaseController::m_Player;
Engine::Ref<UIGroup> _BaseController::m_UIGroup;
std::shared_ptr<GameConfig> _BaseController::m_Config;

ServicesController* _BaseController::Services() { return Controllers::Get<ServicesController>(); }

Vexa::GameController* _BaseController::GameController() { return Controllers::Get<Vexa::GameController>(); }

std::shared_ptr<Vexa::Game> _BaseController::Game() { return m_Game ? m_Game : Pool::Get<Vexa::Game>(); }

GamePlayGroup* _BaseController::GamePlay() {
  if (GamePlayGroup* set = m_GamePlay.Get()) return set;
  // If no group was ever registered, Pool makes a default one whose scene references are empty;
  // once a registered group is destroyed, this returns null.
  return Pool::Get<GamePlayGroup>();
}

std::shared_ptr<PlayerSecret> _BaseController::PlayerData() {
  return m_Player ? m_Player : Pool::Get<PlayerSecret>();
}

UIGroup* _BaseController::UI() {
  if (UIGroup* set = m_UIGroup.Get()) return set;
  return Pool::Get<UIGroup>();
}

std::shared_ptr<GameConfig> _BaseController::Config() {
  // Without a registered GameConfig, Pool supplies a default one with empty level and material
  // lists.
  return m_Config ? m_Config : Pool::Get<GameConfig>();
}

} // namespace Vexa

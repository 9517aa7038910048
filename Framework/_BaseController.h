// Base of most controllers: static shortcuts to the registries, so code reads
// GamePlay()->mainCamera or PlayerData()->level. Nothing is cached; each read
// goes to Controllers or Pool unless an override field below is set.
#pragma once
#include "Engine/Core/Component.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Framework/PlayerSecret.h"

#include <memory>

namespace Vexa {

class ServicesController;
class GameController;
class GamePlayGroup;
class UIGroup;
struct GameConfig;

// A game's controllers derive from it through
// Engine::ComponentOf<MyController, _BaseController>. The accessors are
// usable from BehaviourAwake() on (discovery has registered every controller
// and group by then); the shared records are set by the data controller's
// own BehaviourAwake(), so read them from BehaviourStart() on, or from a
// BehaviourAwake() that comes after the data controller's (Pool warns when a
// record was read too early). None of them owns anything the caller must
// free; keep the shared_ptr records, but do not keep the raw pointers past
// a scene load.
class _BaseController : public Engine::Component {
public:
  // The services hub, or null when none is registered (the first miss is one
  // warning line; see Controllers::Get).
  static ServicesController* Services();
  // The game's controller (declared here, defined by the game), or null
  // when none is registered (the first miss is one warning line).
  static Vexa::GameController* GameController();
  // The run-time settings kept in memory for the whole run (m_Game when set).
  static std::shared_ptr<Vexa::Game> Game();
  // The scene's gameplay group (m_GamePlay when set); before the group
  // registers, a detached default one; null once the registered one is
  // destroyed.
  static GamePlayGroup* GamePlay();
  // The player's stored record (m_Player when set): the loaded one from the
  // data controller's BehaviourAwake() on, a default one before.
  static std::shared_ptr<PlayerSecret> PlayerData();
  // The scene's UI group (m_UIGroup when set); like GamePlay().
  static UIGroup* UI();
  // The configuration asset (m_Config when set): the data controller's from
  // its BehaviourAwake() on, an empty default one before.
  static std::shared_ptr<GameConfig> Config();
  // The game's own record of type T (Framework/GameRecord.h): the stored
  // one once the data controller has loaded it in its BehaviourAwake();
  // before that a default T, which the load replaces (one warning line when
  // someone kept it).
  template <class T> static std::shared_ptr<T> GameRecord() { return Pool::Get<T>(); }

  // Overrides of the accessors, for tests and tools that run controllers
  // without a full scene; empty unless something assigns them, and then
  // used instead of the registries until reset.
  static std::shared_ptr<Vexa::Game> m_Game;
  static Engine::Ref<GamePlayGroup> m_GamePlay;       // overrides GamePlay() while it points at a live group
  static std::shared_ptr<PlayerSecret> m_Player;      // overrides PlayerData()
  static Engine::Ref<UIGroup> m_UIGroup;              // overrides UI() while it points at a live group
  static std::shared_ptr<GameConfig> m_Config;        // overrides Config()

protected:
  _BaseController() = default;
  // Copies the component's scene settings (Clone); the statics are shared anyway.
  _BaseController(const _BaseController&) = default;
};

} // namespace Vexa

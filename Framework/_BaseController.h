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

class _BaseController : public Engine::Component {
public:
  static ServicesController* Services();
  static Vexa::GameController* GameController();
  static std::shared_ptr<Vexa::Game> Game();
  static GamePlayGroup* GamePlay();
  static std::shared_ptr<PlayerSecret> PlayerData();
  static UIGroup* UI();
  static std::shared_ptr<GameConfig> Config();
  // The game's own record (Framework/GameRecord.h), once the data controller has loaded it.
  template <class T> static std::shared_ptr<T> GameRecord() { return Pool::Get<T>(); }

  // Overrides of the accessors; empty unless something assigns them.
  static std::shared_ptr<Vexa::Game> m_Game;
  static Engine::Ref<GamePlayGroup> m_GamePlay;
  static std::shared_ptr<PlayerSecret> m_Player;
  static Engine::Ref<UIGroup> m_UIGroup;
  static std::shared_ptr<GameConfig> m_Config;

protected:
  _BaseController() = default;
  _BaseController(const _BaseController&) = default;
};

} // namespace Vexa

// Owns the shared records: publishes the configuration and the run-time
// settings, loads the player record (and a game's own record, when the game
// keeps one) from the secure store at wake-up and writes them back, with
// every other record of the run (see SavePoint), when the application
// pauses or quits.
#pragma once
#include "Engine/Core/Object.h"
#include "Framework/EventInterfaces.h"
#include "Framework/Game.h"
#include "Framework/GameConfig.h"
#include "Framework/GameRecord.h"
#include "Framework/PlayerSecret.h"
#include "Framework/_BaseController.h"

#include <memory>
#include <string_view>

namespace Vexa {

class DataController final : public Engine::ComponentOf<DataController, _BaseController>,
                             public IController,
                             public IEventListener,
                             public IEventAwake,
                             public IEventStart,
                             public IEventPauseApp,
                             public IEventQuitApp {
public:
  static constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";

  DataController() = default;
  // A copy takes the scene settings only.
  DataController(const DataController& other);

  // Scene settings.
  std::shared_ptr<GameConfig> m_GameConfig;
  std::shared_ptr<Vexa::Game> m_GameData;
  std::shared_ptr<PlayerSecret> m_PlayerSecret;
  Engine::Ref<ServicesController> m_ServicesController; // not read
  // The game's own record, stored under its key beside the player record:
  // data->m_GameRecord.Keep<TapRecord>("TapCounter") when building the scene.
  GameRecordKeeper m_GameRecord;

  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  // A second wake-up in the same run (a new scene re-waking a persistent
  // controller) saves the record before reloading it, so no progress is lost.
  void BehaviourAwake() override;
  void BehaviourStart() override;
  void BehaviourPauseApp(bool pause) override;
  void BehaviourQuitApp() override;

private:
  void LoadData();
  // The player record into the store, not saved (the save point's part).
  void WriteData();
  void SaveData();

  bool m_HasLoaded = false;
};

} // namespace Vexa

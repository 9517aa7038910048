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

// One per game, among the controllers (usually first in discovery order, so
// later controllers may read the records in their own BehaviourAwake()). It
// needs the services hub for the store: without one, loading and saving are
// one error line each and the run plays on default records.
class DataController final : public Engine::ComponentOf<DataController, _BaseController>,
                             public IController,
                             public IEventListener,
                             public IEventAwake,
                             public IEventStart,
                             public IEventPauseApp,
                             public IEventQuitApp {
public:
  // The secure-store key of the player record (PlayerSecret, stored whole as JSON).
  static constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";

  DataController() = default;
  // A copy takes the scene settings only.
  DataController(const DataController& other);

  // The configuration asset, set when the scene is built (and by hot reload);
  // published in Pool at every BehaviourAwake(). Left null, that publish is
  // the error line "Cannot set null object to Pool" and Config() stays a
  // default.
  std::shared_ptr<GameConfig> m_GameConfig;
  // The run-time settings (Pool's Game), taken at BehaviourAwake(); shared.
  std::shared_ptr<Vexa::Game> m_GameData;
  // The loaded player record (Pool's PlayerSecret), from BehaviourAwake() on;
  // shared with every PlayerData() reader.
  std::shared_ptr<PlayerSecret> m_PlayerSecret;
  Engine::Ref<ServicesController> m_ServicesController; // not read
  // The game's own record, stored under its key beside the player record:
  // data->m_GameRecord.Keep<TapRecord>("TapCounter") when building the scene.
  GameRecordKeeper m_GameRecord;

  // Registers it in Controllers; called by the event controller at discovery.
  void LocateController() override;
  // Its own scene object has its active flag set.
  bool IsActive() override;
  // Answers NONE with the log line "event none"; other events are ignored.
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  // Publishes the configuration, loads the player record (a default one
  // when the store holds none) and the game's own record into Pool, stamps
  // the record with this build's version, and registers the records'
  // writer with the save point. A second wake-up in the same run (a new
  // scene re-waking a persistent controller) saves the record before
  // reloading it, so no progress is lost.
  void BehaviourAwake() override;
  // Raises NONE and logs the template configuration's value when there is one.
  void BehaviourStart() override;
  // Going to the background runs a save point (every registered record, one
  // store save); nothing while the cheat panel's reset runs.
  void BehaviourPauseApp(bool pause) override;
  // Runs a save point, as going to the background does.
  void BehaviourQuitApp() override;

private:
  void LoadData();
  // The player record into the store, not saved (the save point's part).
  void WriteData();
  void SaveData();

  bool m_HasLoaded = false;
};

} // namespace Vexa

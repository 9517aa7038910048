// Wake-up (publish, load), start (the "NONE" event, the template config
// line), and saving the player record on pause and quit.
#include "Framework/DataController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/Pool.h"
#include "Framework/SavePoint.h"
#include "Services/ServicesController.h"

namespace Vexa {

DataController::DataController(const DataController& other)
    : ComponentOf<DataController, _BaseController>(other), IController(other), m_GameConfig(other.m_GameConfig),
      m_ServicesController(other.m_ServicesController), m_GameRecord(other.m_GameRecord) {}

void DataController::LocateController() { Controllers::Add<DataController>(this); }

bool DataController::IsActive() { return gameObject().activeSelf(); }

void DataController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  if (gameEvent == EventList::NONE) Engine::Log::Info("event none");
}

void DataController::BehaviourAwake() {
  Pool::Set<GameConfig>(m_GameConfig);
  m_GameData = Pool::Get<Vexa::Game>();
  // False on the first wake-up, so a record that was not loaded yet cannot overwrite the stored
  // one.
  if (m_HasLoaded) SaveData();
  LoadData();
}

void DataController::LoadData() {
  ServicesController* services = Services();
  // The record so far (a default one at the first load) stays when the store
  // holds none; it is not kept here, so replacing it warns only about
  // readers that took it before this load.
  std::shared_ptr<PlayerSecret> loaded = Pool::Get<PlayerSecret>();
  if (services) {
    loaded = services->DataSecure()->GetObject(PLAYER_DATA_KEY, std::move(loaded));
    m_GameRecord.Load(*services->DataSecure());
  } else
    Engine::Log::Error("DataController: no ServicesController registered; the player record is not loaded");
  Pool::Set<PlayerSecret>(loaded);
  m_PlayerSecret = Pool::Get<PlayerSecret>();
  const std::string version(Engine::Application::Version());
  m_PlayerSecret->lastVersion = version;
  m_PlayerSecret->recordVersion = PlayerSecret::kRecordVersion;
  Engine::Log::Info("Application.version " + version);
  m_HasLoaded = true;
  SavePoint::Add(*this, [this] { WriteData(); });
}

void DataController::BehaviourStart() {
  EventController::RaiseEvent(EventList::NONE, EventParam());
  if (const auto config = Config(); config && config->emptyConfig)
    Engine::Log::Info("emptyConfig : " + std::to_string(config->emptyConfig->configData));
}

void DataController::WriteData() {
  ServicesController* services = Services();
  if (!services) {
    Engine::Log::Error("DataController: no ServicesController registered; the player record is not saved");
    return;
  }
  const auto& store = services->DataSecure();
  store->SetObject(PLAYER_DATA_KEY, Pool::Get<PlayerSecret>());
  m_GameRecord.Put(*store);
}

void DataController::SaveData() {
  if (Game()->isDebugReset) return;
  SavePoint::Save();
}

void DataController::BehaviourPauseApp(bool pause) {
  if (pause) SaveData();
}

void DataController::BehaviourQuitApp() { SaveData(); }

} // namespace Vexa

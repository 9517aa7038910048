// The hub's binding and start-up phases, the awake and start handlers, the
// readiness-event queue, the time-result handler, the one-second tick, the
// main-thread drain and saving the service flags.
#include "Services/ServicesController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/WebAddress.h"
#include "Engine/Threading/MainThreadDispatcher.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/Pool.h"
#include "Framework/SavePoint.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Data/SecurePrefsModule.h"
#include "Services/Data/SecurePrefsUtilModule.h"
#include "Services/ABTest/AnalyticABTestModule.h"
#include "Services/Ads/AdsMock.h"
#include "Services/Location/UserLocationIP.h"
#include "Services/Login/LoginMock.h"
#include "Services/Score/LeaderBoardMock.h"
#include "Services/Score/ScoreModule.h"
#include "Services/Sdk/SetUpFacebookModule.h"
#include "Services/Sdk/SetUpSdkMock.h"
#include "Services/Time/TimeModule.h"
#include "Services/Time/TimeServerModule.h"

namespace Vexa {

// Every accessor goes through BindIfNeeded, so the stores, JSON, time and location modules exist
// whichever caller comes first. BehaviourAwake then builds the remaining services on top of them,
// asks for server time and starts the tick. Readiness events pass through RaiseInitEvent, which
// holds them in m_InitEvents until BehaviourStart, and come back to the hub in OnEventRaise, where
// they release the cached analytics. Saving goes through SavePoint, where binding registers the
// service flags.
ServicesController::ServicesController() = default;

// Copies only the base classes; the hub's own members take their default initialisers. A copy
// therefore has isInit false and an empty event queue, and binds modules of its own.
ServicesController::ServicesController(const ServicesController& other)
    : ComponentOf<ServicesController, _BaseController>(other), IController(other) {}

void ServicesController::LocateController() { Controllers::Add<ServicesController>(this); }

bool ServicesController::IsActive() { return gameObject().activeSelf(); }

// --- accessors ---------------------------------------------------------------

const std::shared_ptr<IDataService>& ServicesController::DataNormal() {
  // BindIfNeeded sets isInit before it binds, so an accessor called during binding does not
  // recurse; it returns whatever has been made so far, possibly null.
  BindIfNeeded();
  return m_DataNormal;
}
const std::shared_ptr<IDataService>& ServicesController::DataSecure() {
  BindIfNeeded();
  return m_DataSecure;
}
const std::shared_ptr<IDataService>& ServicesController::DataRemote() {
  BindIfNeeded();
  return m_DataRemote;
}
const std::shared_ptr<IJsonService>& ServicesController::Json() {
  BindIfNeeded();
  return m_Json;
}
const std::shared_ptr<ITimeService>& ServicesController::Time() {
  BindIfNeeded();
  return m_Time;
}
const std::shared_ptr<ITimeServer>& ServicesController::TimeServer() {
  BindIfNeeded();
  return m_TimeServer;
}
const std::shared_ptr<IUserLocation>& ServicesController::Location() {
  BindIfNeeded();
  return m_Location;
}
const std::shared_ptr<IAdsService>& ServicesController::Ads() {
  BindIfNeeded();
  return m_Ads;
}
const std::shared_ptr<ILeaderBoardService>& ServicesController::LeaderBoard() {
  BindIfNeeded();
  return m_LeaderBoard;
}
const std::shared_ptr<IScoreService>& ServicesController::Score() {
  BindIfNeeded();
  return m_Score;
}
const std::shared_ptr<IAnalyticABTestService>& ServicesController::ABTest() {
  BindIfNeeded();
  return m_ABTest;
}
const std::shared_ptr<ILoginService>& ServicesController::Login() {
  BindIfNeeded();
  return m_Login;
}

void ServicesController::Init() { BindIfNeeded(); }

// --- the two phases ----------------------------------------------------------

void ServicesController::InitBindingInjection() {
  // The order follows the constructor arguments: the stores take m_Json, the event counter takes
  // m_DataNormal, and retention takes both m_DataNormal and m_TimeServer. Moving a line above its
  // source would hand that module a null pointer.
  m_Json = std::make_shared<JsonSerializerModule>();
  m_Time = std::make_shared<TimeModule>();
  m_DataNormal = std::make_shared<PrefsModule>(m_Json);
  if (Engine::Application::IsEditor())
    m_DataSecure = std::make_shared<SecurePrefsUtilModule>(m_Json);
  else
    m_DataSecure = std::make_shared<SecurePrefsModule>(m_Json);
  m_Location = std::make_shared<UserLocationIP>(this, m_Json);
  m_TimeServer = std::make_shared<TimeServerModule>(this, m_Json);
  m_EventCount = std::make_shared<EventCountModule>(m_DataNormal);
  m_Retention = std::make_shared<RetentionModule>(m_DataNormal, m_TimeServer);
  // Replaces any m_ServiceData a scene file set. The fresh object is the default for a store that
  // holds no flags yet.
  m_ServiceData = m_DataSecure->GetObject(SERVICE_DATA_KEY, std::make_shared<ServiceData>());
  Pool::Set<ServiceData>(m_ServiceData);
  // The members are read when the save runs, not now, so a later change to the flags, or a
  // replaced m_ServiceData, is what gets written.
  SavePoint::Add(*this, [this] {
    if (m_DataSecure && m_ServiceData) m_DataSecure->SetObject(SERVICE_DATA_KEY, m_ServiceData);
  });
}

bool ServicesController::HasConfig() {
  if (config) return true;
  if (!m_NoConfigReported)
    Engine::Log::Error("ServicesController: config is not set (a ServicesConfig must be given before the hub "
                       "wakes); no service is started",
                       this);
  m_NoConfigReported = true;
  return false;
}

// The order is fixed.
void ServicesController::InitServices() {
  // Tested before isInitAllServices is set, so a call without a config does not use up the single
  // start-up.
  if (!HasConfig()) return;
  BindIfNeeded();
  if (isInitAllServices) return;
  isInitAllServices = true;

  // A missing key reads as true, so the first run sees true and stores false, and the next run
  // reads false. m_IsNewInstall keeps the answer for this run, because the store no longer has it.
  const bool first = m_DataNormal->GetBool(SERVICE_FIRST_TIME, true);
  m_IsNewInstall = first;
  if (first) m_DataNormal->SetBool(SERVICE_FIRST_TIME, false);

  m_SetUpFirebase = std::make_shared<SetUpSdkMock>();
  m_SetUpFacebook = std::make_shared<SetUpFacebookModule>();
  // The outcome comes through the main-thread dispatcher, possibly after
  // this hub is gone.
  Engine::Ref<ServicesController> self(this);
  // The result is ignored: the event is raised after a failed set-up too.
  m_SetUpFacebook->Init([self](bool) {
    if (ServicesController* hub = self.Get()) hub->RaiseInitEvent(EventList::Service::FACEBOOK_LOADED);
  });

  m_Ads = std::make_shared<AdsMock>(false);

  m_Login = std::make_shared<LoginMock>();
  m_LeaderBoard = std::make_shared<LeaderBoardMock>();
  // Shares the secure store and the leaderboard made just above, so it must come after both.
  m_Score = std::make_shared<ScoreModule>(m_DataSecure, m_LeaderBoard);

  m_ABTest = std::make_shared<AnalyticABTestModule>(m_DataNormal);

  // The sinks are created here but initialised only after the remote store and the ads are in
  // place.
  InitAnalytics();
  m_DataRemote = m_DataNormal;
  InitAdsAfterGDPR(false);
  for (const auto& sink : m_ListAnalytics)
    sink->Init();

  // Last, because a newly drawn variant is pushed to the sinks and the draw uses m_ABTest and
  // m_IsNewInstall.
  SetUpAbTests();
}

// --- lifecycle ---------------------------------------------------------------

void ServicesController::BehaviourAwake() {
  if (isInitAwake || !HasConfig()) return;
  Engine::MainThreadDispatcher::Instance().Init();
  BindIfNeeded();
  InitServices();
  // The address and check type are set before the first request, which depends on them.
  m_TimeServer->SetServerURL(ServerUrl());
  m_TimeServer->SetCheckType(m_ServiceData->timeCheckType);
  m_TimeServer->RequestTimeAuto(60, [this](bool result) { OnTimeResult(result); });
  StartCoroutine(IE_CountOneSec());
  isInitAwake = true;
}

// A stored override counts only as an absolute http/https address with a host.
std::string ServicesController::ServerUrl() {
  const std::string fallback = TimeServerModule::REQUEST_URL();
  std::string url = m_DataSecure->GetString(SERVER_URL_KEY, fallback);
  // The default address is never checked. A stored value with no http or https scheme, for
  // instance, is logged and replaced for this run, but stays in the store.
  if (url != fallback && !Engine::IsWebAddress(url)) {
    Engine::Log::Warning("Stored ServerUrl is not an absolute http/https address; the default time server is used");
    url = fallback;
  }
  return url;
}

void ServicesController::BehaviourStart() {
  // Cleared before delivery, so an event raised by a listener overtakes those still waiting: with
  // A and B queued, a C raised while A is handled goes out before B.
  m_IsInitializing = false;
  // Raising may queue nothing more, but a listener could call RaiseInitEvent:
  // it is raised at once now, so the queue is taken out before delivery.
  std::vector<std::string> queued;
  queued.swap(m_InitEvents);
  for (const std::string& name : queued)
    EventController::RaiseEvent(name, EventParam(std::any(this)));
}

void ServicesController::RaiseInitEvent(std::string_view sEvent) {
  if (m_IsInitializing) {
    // Stored as a string of its own, since the view's text may be gone by the time BehaviourStart
    // runs.
    m_InitEvents.emplace_back(sEvent);
    return;
  }
  EventController::RaiseEvent(sEvent, EventParam(std::any(this)));
}

void ServicesController::BehaviourUpdate(float) { Engine::MainThreadDispatcher::Instance().Drain(); }

void ServicesController::BehaviourPauseApp(bool isPaused) {
  // A mobile system can end a paused app without a quit call, so this may be the last chance to
  // save.
  if (isPaused) SaveData();
}

void ServicesController::BehaviourQuitApp() { SaveData(); }

void ServicesController::SaveData() {
  // Binding registers the service flags with SavePoint, so it has to come before the save.
  BindIfNeeded();
  if (Game()->isDebugReset) return; // the erased preferences must stay erased
  SavePoint::Save();
}

void ServicesController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  if (gameEvent == EventList::Service::FACEBOOK_LOADED) {
    PushCachedEvents();
  } else if (gameEvent == EventList::Service::FIREBASE_LOADED) {
    PushCachedEvents();
    // Still null if the event arrives before the start-up has assigned the remote store.
    if (!m_DataRemote) return;
    Engine::Ref<ServicesController> self(this);
    m_DataRemote->Load([self] {
      if (ServicesController* hub = self.Get()) hub->RaiseInitEvent(EventList::Service::REMOTE_CONFIG_LOADED);
    });
  }
}

// --- server time and the tick ------------------------------------------------

void ServicesController::OnTimeResult(bool result) {
  if (!result) return;
  // Updated before the event goes out, so its listeners read the new counters. A failed answer
  // changes nothing and raises nothing.
  m_Retention->UpdateTimeNow();
  EventController::RaiseEvent(EventList::Service::UPDATE_TIME_SERVER, EventParam());
}

void ServicesController::RequestTimeServer() {
  BindIfNeeded();
  m_TimeServer->RequestTimeNow([this](bool result) { OnTimeResult(result); });
}

Engine::Routine ServicesController::IE_CountOneSec() {
  for (;;) {
    // Waits first, so the first tick comes a second after the start; real time keeps it
    // independent of the game's time scale.
    co_await oneSec;
    EventController::RaiseEvent(EventList::Service::COUNT_ONE_SEC, EventParam(std::any(this)));
  }
}

// --- helpers -----------------------------------------------------------------

void ServicesController::DoActionIfNotNull(const void* obj, const std::function<void()>& action) {
  // `obj` is only tested for null and is not passed on; the action must capture what it needs.
  if (obj && action) action();
}

void ServicesController::SafeInvoke(const std::function<void()>& action) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (action) action();
}

} // namespace Vexa

// The services hub: owns one instance of every service module, binds the core
// ones on first use, runs the start-up once, keeps and saves the service
// flags, keeps server time fresh, ticks once a second and raises the
// "Service." readiness events (queued until its start call). The ad policy
// lives in ServicesController_Ads.cpp, the analytics fan-out in
// ServicesController_Analytics.cpp, the A/B test hook-up in
// ServicesController_ABTest.cpp.
#pragma once
#include "Engine/Core/Routine.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"
#include "Services/ABTest/IAnalyticABTestService.h"
#include "Services/Ads/AdDecisionLog.h"
#include "Services/Ads/IAdsService.h"
#include "Services/Analytics/AnalyticEvent.h"
#include "Services/Analytics/EventCountModule.h"
#include "Services/Analytics/IAnalyticEvent.h"
#include "Services/Data/IDataService.h"
#include "Services/Data/IJsonService.h"
#include "Services/Location/IUserLocation.h"
#include "Services/Login/ILoginService.h"
#include "Services/Score/ILeaderBoardService.h"
#include "Services/Score/IScoreService.h"
#include "Services/Sdk/ISetUpSdkService.h"
#include "Services/ServiceData.h"
#include "Services/ServicesConfig.h"
#include "Services/Time/ITimeServer.h"
#include "Services/Time/ITimeService.h"
#include "Services/Time/RetentionModule.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class CanvasScaler;
}

namespace Vexa {

class KochavaAnalyticModule;

// The hub a game reaches with _BaseController::Services() (or
// Controllers::Get<ServicesController>()). It sits under the event
// controller like every controller and must be given its `config` before it
// wakes. Lifecycle: discovery registers it; the first call of any accessor
// (or BehaviourAwake) binds the core modules (stores, JSON, time, location,
// the service flags from the secure store); BehaviourAwake runs the
// start-up once (ads, login, score, A/B tests, analytics sinks, the time
// server's 60-second auto refresh and the one-second tick); BehaviourStart
// raises the readiness events queued until then. The hub owns every module
// (shared_ptr); callers may keep the pointers it hands out. Main thread
// only: module results come back through the main-thread dispatcher, which
// the hub drains every frame.
class ServicesController final : public Engine::ComponentOf<ServicesController, _BaseController>,
                                 public IController,
                                 public IEventListener,
                                 public IEventAwake,
                                 public IEventStart,
                                 public IEventUpdate,
                                 public IEventPauseApp,
                                 public IEventQuitApp {
public:
  // The secure-store key of the service flags (ServiceData).
  static constexpr std::string_view SERVICE_DATA_KEY = "ServiceData";
  // The plain-store key whose absence marks a new install (m_IsNewInstall);
  // the start-up writes it, so only the first run on a device is new.
  static constexpr std::string_view SERVICE_FIRST_TIME = "ServiceFirstTime";
  // The secure-store key of an optional time-server address; one that is
  // not an absolute http/https address is a warning line and the default
  // server is used.
  static constexpr std::string_view SERVER_URL_KEY = "ServerUrl";

  // Binds nothing: the modules are made on first use.
  ServicesController();
  // A copy's run-time state starts fresh; Clone copies the scene settings
  // (configuration and editor answers).
  ServicesController(const ServicesController& other);
  // The members a scene file sets: config, m_ServiceData, m_IsRewardLoaded.
  static constexpr auto SceneSettings() {
    return std::tuple(&ServicesController::config, &ServicesController::m_ServiceData,
                      &ServicesController::m_IsRewardLoaded);
  }

  // The services configuration (ServicesConfig.json): ad and analytics
  // switches, A/B tests, bundle version. Must be set before the hub wakes;
  // without it the start-up is one error line and no service starts (the
  // stores still work). Hot reload replaces it while the game runs; shared
  // with whoever holds it.
  std::shared_ptr<ServicesConfig> config;
  // The service flags (no-ads, time check type, custom analytics
  // parameters): loaded from the secure store when the modules are bound,
  // published in Pool as ServiceData, and written back at every save point.
  std::shared_ptr<ServiceData> m_ServiceData;
  // In the editor only: what IsRewardLoaded() answers (no ad network there).
  bool m_IsRewardLoaded = false;

  // Registers the hub in Controllers; called by the event controller at discovery.
  void LocateController() override;
  // The hub's own scene object has its active flag set.
  bool IsActive() override;
  // FACEBOOK_LOADED and FIREBASE_LOADED send the analytics sinks' cached
  // events; FIREBASE_LOADED also loads the remote store, then raises
  // REMOTE_CONFIG_LOADED. Other events are ignored.
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  // The start-up, once per hub (a second wake-up does nothing): binds the
  // modules, starts every service in a fixed order, asks for server time
  // every 60 s and starts the one-second tick. Without `config`, one error
  // line and nothing starts.
  void BehaviourAwake() override;
  // Raises the readiness events queued since the start-up, in order, each
  // with the hub as its sender; later ones are raised at once.
  void BehaviourStart() override;
  // Runs the results the modules posted to the main-thread dispatcher.
  void BehaviourUpdate(float deltaTime) override;
  // Going to the background saves (SaveData); coming back does nothing.
  void BehaviourPauseApp(bool isPaused) override;
  // Saves (SaveData), the last chance before the run ends.
  void BehaviourQuitApp() override;

  // The plain preferences store (unencrypted): counters, flags that need
  // no protection. Binds the core modules first if that has not happened.
  const std::shared_ptr<IDataService>& DataNormal();
  // The device store (key names digested, values enciphered and checked on
  // every read) that holds the player record, the service flags and a
  // game's own record; in the editor, the editor's encoding. Binds the core
  // modules first.
  const std::shared_ptr<IDataService>& DataSecure();
  // The remote configuration store; null until BehaviourAwake has run (then
  // the plain store stands in for it).
  const std::shared_ptr<IDataService>& DataRemote();
  // The JSON serializer the stores use. Binds the core modules first.
  const std::shared_ptr<IJsonService>& Json();
  // Local time and dates. Binds the core modules first.
  const std::shared_ptr<ITimeService>& Time();
  // Server time (RequestTimeServer asks for it now); its answers arrive on the
  // main thread. Binds the core modules first.
  const std::shared_ptr<ITimeServer>& TimeServer();
  // The player's country and region from their IP address (an HTTP request
  // with a time limit). Binds the core modules first.
  const std::shared_ptr<IUserLocation>& Location();
  // The ads module; null until BehaviourAwake has run (the ad calls below
  // are then one error line each and show nothing).
  const std::shared_ptr<IAdsService>& Ads();
  // The leaderboard module; null until BehaviourAwake has run.
  const std::shared_ptr<ILeaderBoardService>& LeaderBoard();
  // Best scores kept in the device store and reconciled with the
  // leaderboard; null until BehaviourAwake has run.
  const std::shared_ptr<IScoreService>& Score();
  // The A/B test module (variants drawn and kept in the plain store); null
  // until BehaviourAwake has run.
  const std::shared_ptr<IAnalyticABTestService>& ABTest();
  // The login module; null until BehaviourAwake has run.
  const std::shared_ptr<ILoginService>& Login();
  // Puts an ad network's module in the ads slot, replacing the stand-in the
  // start-up made; call it after BehaviourAwake (the start-up would replace
  // an earlier one). The hub shares ownership.
  void SetAdsModule(std::shared_ptr<IAdsService> ads);

  // Whether a full-screen ad is loaded now (the no-ads flag is not looked
  // at); false, with one error line, before the start-up.
  bool IsCanShowFullAds();
  // Shows a full-screen ad. Every callback may be empty (skipped). A no-ads
  // build, the editor or the player's no-ads flag: only closeCallback.
  // Otherwise shown -> analytics, cooldown restarted, canShowCallback, then
  // closeCallback; failed (or before the start-up) -> cantShowCallback, then
  // closeCallback. The callbacks run later, on the main thread, when the ad
  // closes; one that outlives the hub is still called.
  void ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                   std::function<void()> cantShowCallback);
  // False while the cooldown of `timeCondition` seconds (real time since the
  // last full-screen ad) runs; otherwise IsCanShowFullAds().
  bool IsCanShowFullAdsWithTime(float timeCondition);
  // ShowFullAds unless the cooldown of `timeCondition` seconds (real time)
  // runs. True when the request was passed on to ShowFullAds (whatever the
  // show then does); false, after closeCallback, for no-ads or a running
  // cooldown.
  bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                           std::function<void()> canShowCallback);
  // Shows a reward ad. Editor, no-ads build or no-ads-reward: closeCallback
  // at once (reward granted). A loaded reward ad: closeCallback when earned,
  // skipCallback when skipped or failed. None loaded: the full-screen
  // fallback when the service flags enable it (shown = earned), else
  // skipCallback. `isResetInterCD` restarts the full-screen cooldown when
  // the reward is earned. Callbacks may be empty; they run on the main thread.
  void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback, bool isResetInterCD);
  // Whether a reward ad is loaded now (in the editor: m_IsRewardLoaded);
  // false, with one error line, before the start-up.
  bool IsRewardLoaded();
  // Whether the build is configured without ads (ServicesConfig::IsNoAds;
  // false without a config). Logs the configuration it read.
  bool IsConfigNoAds();
  // Sets the player's no-ads flag (a purchase) and saves at once; the bottom
  // banner is hidden, or shown again when cleared.
  void ActiveNoAds(bool isActive);
  // Shows or hides the bottom banner (the only banner; `bannerType` is not
  // read). Showing is refused while the no-ads flag is set; before the
  // start-up it is one error line. Every request goes to AdDecisions().
  void SetActiveBanner(AdsEnum bannerType, bool isActive);
  // Hooks the banner's click analytics up to the ads module; in the editor
  // it puts a stand-in module there instead, loaded or not as
  // ServicesConfig::IsEditorAdsLoaded says. The start-up calls it;
  // `isAcceptConsent` is not read.
  void InitAdsAfterGDPR(bool isAcceptConsent);
  // Every decision of the ad policy above, the last 256 (for the in-game log
  // viewer); valid as long as the hub.
  const AdDecisionLog& AdDecisions() const { return m_AdDecisions; }
  // The height in canvas units the UI keeps free at the bottom for the
  // banner: the safe-area bottom inset plus the banner height over the
  // canvas's vertical scale (a scale of 0 or less is one warning line and
  // counts as 1). Only the inset before the start-up.
  float GetBannerHeight(const Engine::CanvasScaler& canvasScaler);

  // Sends an analytics event to every sink in list order. "count" (this
  // event's pushes so far, this one included, kept in the plain store), "Dx"
  // and "Dy" (retention date and day counts) and the custom parameters the
  // service flags register for the name are written into `param` (a fresh
  // map when null; the caller's map is changed). Works before the start-up,
  // but then there is no sink to receive it.
  void PushEvent(std::string_view eventName, float value, AnalyticParams* param = nullptr);
  // PushEvent of a typed event: its name, value and parameters.
  void PushEvent(const AnalyticEvent& evt);
  // Asks every sink to send the events it kept while its SDK was not ready.
  void PushCachedEvents();
  // Sets a user property on every sink.
  void SetUserProperty(std::string_view name, std::string_view property);
  // The analytics sinks the start-up made (a mock in the editor or with
  // ServicesConfig::IsTestNoAnalytic); empty before it.
  const std::vector<std::shared_ptr<IAnalyticEvent>>& ListAnalytics() const { return m_ListAnalytics; }
  // The social SDK's set-up module; null until BehaviourAwake has run.
  const std::shared_ptr<ISetUpSdkService>& SetUpFacebook() const { return m_SetUpFacebook; }

  // Sets up one A/B test with this run's new-install flag; a newly drawn
  // variant is logged, pushed as the event named by the test's key (with
  // "version" = the variant's name) and set as the user property
  // "AB_Version" on every sink. Returns whether a variant was drawn (the
  // caller saves). Before the start-up: one error line, false. The start-up
  // already sets up every test of `config`.
  bool SetUpAbTest(std::shared_ptr<ABTestConfig> abTest, int versionCode);

  // Binds the core modules if that has not happened; nothing else.
  void Init();
  // Raises a readiness event (EventList::Service) with the hub as sender, or
  // queues it until BehaviourStart, so listeners that start later still
  // hear it.
  void RaiseInitEvent(std::string_view sEvent);
  // Runs a save point (SavePoint::Save: the service flags, the player record
  // and every other registered record, in one store save); nothing while
  // the cheat panel's reset is in progress (Game::isDebugReset).
  void SaveData();
  // Asks the time server for the time now; a good answer updates the
  // retention counters and raises UPDATE_TIME_SERVER.
  void RequestTimeServer();

  // Runs `action` when `obj` is not null and `action` is not empty.
  static void DoActionIfNotNull(const void* obj, const std::function<void()>& action);
  // Runs `action` unless it is empty.
  static void SafeInvoke(const std::function<void()>& action);

  bool isInit = false;             // the core modules are bound
  bool isInitAllServices = false;  // the start-up has run (once per hub)
  bool isInitAwake = false;        // BehaviourAwake has completed
  float lastFullAdsTime = -1;      // real seconds of the last full-screen ad; -1 before any
  bool m_IsNewInstall = true;      // this is the first run on this device (set by the start-up)

  // Counts of every pushed analytics event (the "count" parameter), kept in
  // the plain store; null until the core modules are bound.
  std::shared_ptr<EventCountModule> EventCount() { return m_EventCount; }
  // The retention counters ("Dx": distinct dates a server time arrived on,
  // "Dy": the day since the first, from 1), on the plain store; null until
  // the core modules are bound.
  std::shared_ptr<RetentionModule> Retention() { return m_Retention; }

private:
  void InitBindingInjection();
  // Nothing without a config (one error line says so, once).
  void InitServices();
  bool HasConfig();
  // The build is configured without ads (no config: not known to be).
  bool NoAdsBuild() const;
  void BindIfNeeded() {
    if (!isInit) {
      isInit = true;
      InitBindingInjection();
    }
  }
  void OnTimeResult(bool result);
  Engine::Routine IE_CountOneSec();
  std::string ServerUrl();
  void InitAnalytics();
  // Every configured test in order; a drawn variant reaches the disk at once,
  // so a run killed before its first pause cannot draw (and report) again.
  void SetUpAbTests();
  // False, with one error line, before the start-up has filled the ads slot.
  bool HasAds() const;
  // ShowFullAds after its request is recorded: refusals, then the show.
  void ShowFullAdsAsked(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                        std::function<void()> cantShowCallback);
  // The success handlers of shown ads.
  void OnFullAdShown();
  void OnRewardAdShown(bool isResetInterCD);

  Engine::WaitForSecondsRealtime oneSec{1.0};
  bool m_IsInitializing = true;
  bool m_NoConfigReported = false;
  std::vector<std::string> m_InitEvents;
  std::shared_ptr<EventCountModule> m_EventCount;
  std::shared_ptr<RetentionModule> m_Retention;
  std::shared_ptr<ISetUpSdkService> m_SetUpFacebook;
  std::shared_ptr<ISetUpSdkService> m_SetUpFirebase;
  std::shared_ptr<IDataService> m_DataNormal;
  std::shared_ptr<IDataService> m_DataSecure;
  std::shared_ptr<IDataService> m_DataRemote;
  std::shared_ptr<IJsonService> m_Json;
  std::shared_ptr<ITimeService> m_Time;
  std::shared_ptr<ITimeServer> m_TimeServer;
  std::shared_ptr<IAdsService> m_Ads;
  std::shared_ptr<ILeaderBoardService> m_LeaderBoard;
  std::shared_ptr<IScoreService> m_Score;
  std::shared_ptr<IUserLocation> m_Location;
  std::shared_ptr<IAnalyticABTestService> m_ABTest;
  std::vector<std::shared_ptr<IAnalyticEvent>> m_ListAnalytics;
  std::shared_ptr<ILoginService> m_Login;
  std::shared_ptr<KochavaAnalyticModule> m_KochavaAnalytic;
  AdDecisionLog m_AdDecisions;
};

} // namespace Vexa

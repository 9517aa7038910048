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

class ServicesController final : public Engine::ComponentOf<ServicesController, _BaseController>,
                                 public IController,
                                 public IEventListener,
                                 public IEventAwake,
                                 public IEventStart,
                                 public IEventUpdate,
                                 public IEventPauseApp,
                                 public IEventQuitApp {
public:
  static constexpr std::string_view SERVICE_DATA_KEY = "ServiceData";
  static constexpr std::string_view SERVICE_FIRST_TIME = "ServiceFirstTime";
  static constexpr std::string_view SERVER_URL_KEY = "ServerUrl";

  ServicesController();
  // A copy's run-time state starts fresh; Clone copies the scene settings
  // (configuration and editor answers).
  ServicesController(const ServicesController& other);
  static constexpr auto SceneSettings() {
    return std::tuple(&ServicesController::config, &ServicesController::m_ServiceData,
                      &ServicesController::m_IsRewardLoaded);
  }

  // Scene settings.
  std::shared_ptr<ServicesConfig> config;
  std::shared_ptr<ServiceData> m_ServiceData;
  bool m_IsRewardLoaded = false;

  // Lifecycle.
  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override;
  void BehaviourStart() override;
  void BehaviourUpdate(float deltaTime) override;
  void BehaviourPauseApp(bool isPaused) override;
  void BehaviourQuitApp() override;

  // Accessors: each binds the core modules first if that has not happened.
  const std::shared_ptr<IDataService>& DataNormal();
  const std::shared_ptr<IDataService>& DataSecure();
  // Null until the awake handler has run.
  const std::shared_ptr<IDataService>& DataRemote();
  const std::shared_ptr<IJsonService>& Json();
  const std::shared_ptr<ITimeService>& Time();
  const std::shared_ptr<ITimeServer>& TimeServer();
  const std::shared_ptr<IUserLocation>& Location();
  // Start-up slots: null until the awake handler has run.
  const std::shared_ptr<IAdsService>& Ads();
  const std::shared_ptr<ILeaderBoardService>& LeaderBoard();
  const std::shared_ptr<IScoreService>& Score();
  const std::shared_ptr<IAnalyticABTestService>& ABTest();
  const std::shared_ptr<ILoginService>& Login();
  // Puts an ad network's module in the ads slot (after the awake handler).
  void SetAdsModule(std::shared_ptr<IAdsService> ads);

  // Ad policy. Every callback may be empty; an empty one is skipped. Times
  // are real time since the application started.
  // Whether a full-screen ad is loaded (no no-ads flag is looked at).
  bool IsCanShowFullAds();
  // No-ads or editor: only closeCallback. Otherwise shows a full-screen ad:
  // shown -> analytics, cooldown restarted, canShowCallback, closeCallback;
  // failed -> cantShowCallback, closeCallback.
  void ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                   std::function<void()> cantShowCallback);
  // False while the cooldown of `timeCondition` seconds since the last
  // full-screen ad runs; otherwise IsCanShowFullAds().
  bool IsCanShowFullAdsWithTime(float timeCondition);
  // True when the request was passed on to ShowFullAds (whatever the show
  // then does); false, after closeCallback, for no-ads or a running cooldown.
  bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                           std::function<void()> canShowCallback);
  // Editor, no-ads build or no-ads-reward: closeCallback (reward granted). A
  // loaded reward ad: closeCallback when earned, skipCallback otherwise. None
  // loaded: the full-screen fallback when enabled (shown = earned), else skip.
  void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback, bool isResetInterCD);
  bool IsRewardLoaded();
  bool IsConfigNoAds();
  // Sets and saves the no-ads flag; the bottom banner is hidden or shown again.
  void ActiveNoAds(bool isActive);
  // Always the bottom banner; showing is refused while no-ads is set.
  void SetActiveBanner(AdsEnum bannerType, bool isActive);
  void InitAdsAfterGDPR(bool isAcceptConsent);
  // Every decision of the ad policy above, the last 256.
  const AdDecisionLog& AdDecisions() const { return m_AdDecisions; }
  // The height the UI keeps free at the bottom for the banner: the safe-area
  // bottom inset plus the banner height over the canvas's vertical scale (a
  // scale of 0 or less is one warning line and counts as 1).
  float GetBannerHeight(const Engine::CanvasScaler& canvasScaler);

  // Analytics fan-out. "count" (this event's pushes so far, this one
  // included), "Dx" and "Dy" (retention date and day counts) and the custom
  // parameters registered for the name are written into `param` (a fresh map
  // when null), then every sink gets the event in list order.
  void PushEvent(std::string_view eventName, float value, AnalyticParams* param = nullptr);
  void PushEvent(const AnalyticEvent& evt);
  void PushCachedEvents();
  void SetUserProperty(std::string_view name, std::string_view property);
  const std::vector<std::shared_ptr<IAnalyticEvent>>& ListAnalytics() const { return m_ListAnalytics; }
  const std::shared_ptr<ISetUpSdkService>& SetUpFacebook() const { return m_SetUpFacebook; }

  // A/B tests. Sets up one test with this run's new-install flag; a newly
  // drawn variant is logged, pushed as the event named by the test's key
  // (with "version" = the variant's name) and set as the user property
  // "AB_Version" on every sink. Returns whether a variant was drawn.
  bool SetUpAbTest(std::shared_ptr<ABTestConfig> abTest, int versionCode);

  // Binds the core modules if that has not happened; nothing else.
  void Init();
  // Raises a readiness event, or queues it until the start handler.
  void RaiseInitEvent(std::string_view sEvent);
  // Writes the service flags and flushes both stores (not while the cheat
  // panel's reset is in progress).
  void SaveData();
  // Asks the time server for the time now.
  void RequestTimeServer();

  static void DoActionIfNotNull(const void* obj, const std::function<void()>& action);
  static void SafeInvoke(const std::function<void()>& action);

  bool isInit = false;
  bool isInitAllServices = false;
  bool isInitAwake = false;
  float lastFullAdsTime = -1;
  bool m_IsNewInstall = true;

  std::shared_ptr<EventCountModule> EventCount() { return m_EventCount; }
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

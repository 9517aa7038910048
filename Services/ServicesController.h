// The services hub: owns one instance of every service module, binds the core
// ones on first use, runs the start-up once, keeps and saves the service
// flags, keeps server time fresh, ticks once a second and raises the
// "Service." readiness events (queued until its start call).
#pragma once
#include "Engine/Core/Routine.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"
#include "Services/Analytics/EventCountModule.h"
#include "Services/Data/IDataService.h"
#include "Services/Data/IJsonService.h"
#include "Services/Location/IUserLocation.h"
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

namespace Vexa {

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

  // Reports the app-events SDK set-up outcome to the handler (at once or
  // later, on the main thread).
  using SdkSetUp = std::function<void(std::function<void(bool)> onDone)>;

  ServicesController();
  // A copy takes the scene settings only (configuration and editor answers).
  ServicesController(const ServicesController& other);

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

  // The app-events SDK set-up of the start-up (the stand-in reports failure at
  // once, as a set-up without an SDK does). Replace before the awake handler.
  SdkSetUp m_SetUpFacebook;

  bool isInit = false;
  bool isInitAllServices = false;
  bool isInitAwake = false;
  float lastFullAdsTime = -1;
  bool m_IsNewInstall = true;

  std::shared_ptr<EventCountModule> EventCount() { return m_EventCount; }
  std::shared_ptr<RetentionModule> Retention() { return m_Retention; }

private:
  void InitBindingInjection();
  void InitServices();
  void BindIfNeeded() {
    if (!isInit) {
      isInit = true;
      InitBindingInjection();
    }
  }
  void OnTimeResult(bool result);
  Engine::Routine IE_CountOneSec();
  std::string ServerUrl();

  Engine::WaitForSecondsRealtime oneSec{1.0};
  bool m_IsInitializing = true;
  std::vector<std::string> m_InitEvents;
  std::shared_ptr<EventCountModule> m_EventCount;
  std::shared_ptr<RetentionModule> m_Retention;
  std::shared_ptr<IDataService> m_DataNormal;
  std::shared_ptr<IDataService> m_DataSecure;
  std::shared_ptr<IDataService> m_DataRemote;
  std::shared_ptr<IJsonService> m_Json;
  std::shared_ptr<ITimeService> m_Time;
  std::shared_ptr<ITimeServer> m_TimeServer;
  std::shared_ptr<IUserLocation> m_Location;
};

} // namespace Vexa

// The one component at a scene's root that brings the controllers to life:
// it finds them (two levels under the persistent container and under
// itself), forwards the engine's lifecycle calls to them through the
// lifecycle interfaces, and carries named events between them.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Routine.h"
#include "Framework/EventInterfaces.h"
#include "Framework/EventParam.h"
#include "Framework/StaticObjectsContainer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

class EventController final : public Engine::ComponentOf<EventController>, public IController {
public:
  EventController() = default;
  // A copy's arrays are built at its own wake-up; Clone copies the scene settings.
  EventController(const EventController& other) : ComponentOf<EventController>(other), IController(other) {}
  static constexpr auto SceneSettings() {
    return std::tuple(&EventController::m_IsDontDestroy, &EventController::m_SceneRootObj);
  }

  // Scene settings.
  bool m_IsDontDestroy = false;
  Engine::Ref<Engine::GameObject> m_SceneRootObj;

  // To the live event controller; dropped when there is none.
  static void RaiseEvent(std::string_view gameEvent, const EventParam& param = EventParam());
  // Synchronous, in array order, to every listener active at that moment.
  // Re-entrant: an event raised by a listener is delivered completely first.
  void RaiseEventLocal(std::string_view gameEvent, const EventParam& param);
  // Raised after `timeDelay` seconds of game time from a routine on the live
  // event controller; lost if that controller is destroyed before.
  static void RaiseEventDelay(float timeDelay, std::string_view gameEvent,
                              const EventParam& param = EventParam());

  // The live event controller, or null.
  static EventController* Instance() { return s_Instance.Get(); }

  void LocateController() override;
  // LocateGroup() of every IGroup on `parentT` and below, inactive included.
  void LocateGroup(Engine::Transform& parentT);
  // Builds the handler arrays (once) and delivers BehaviourAwake.
  void InitFromAwake();

  // Engine hooks.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

private:
  // A handler with a handle to the component behind it, so an entry whose
  // component was destroyed is passed over instead of called.
  template <class T> struct Entry {
    T* handler = nullptr;
    Engine::Ref<Engine::Component> component;
  };
  template <class T> using EventArray = std::vector<Entry<T>>;

  bool CheckInstance();
  void LocateStaticObjects();
  void RunConsentHook();
  template <class T> EventArray<T> GetEventArray() const;
  template <class T> static void GetListFromObject(const Engine::Transform& parentT, EventArray<T>& list);
  static void LocateUnder(const Engine::Transform& parentT);
  static Engine::Routine IERaiseEventDelay(float timeDelay, std::string gameEvent, EventParam param);
  // Delivery to the listeners, recorded in the event trace.
  void Deliver(std::string_view gameEvent, const EventParam& param, bool delayed);

  // Each handler on its own: one that throws is logged with its controller's
  // name and the rest still get the call.
  template <class T, class Call> static void FanOut(const EventArray<T>& array, Call&& call) {
    for (const Entry<T>& e : array)
      if (Engine::Component* owner = e.component.Get())
        Engine::CallGuarded(owner, [&] {
          if (e.handler->IsActive()) call(*e.handler);
        });
  }

  static Engine::Ref<EventController> s_Instance;
  static Engine::Ref<StaticObjectsContainer> s_StaticObjects;
  static bool s_IsCheckInstance;

  bool m_IsInitialised = false;
  EventArray<IEventListener> m_Listeners;
  EventArray<IEventAwake> m_AwakeEvents;
  EventArray<IEventStart> m_StartEvents;
  EventArray<IEventUpdate> m_UpdateEvents;
  EventArray<IEventFixedUpdate> m_FixedUpdateEvents;
  EventArray<IEventPauseApp> m_PauseAppEvents;
  EventArray<IEventQuitApp> m_QuitAppEvents;
  EventArray<IEventLateUpdate> m_LateUpdateEvents;
};

} // namespace Vexa

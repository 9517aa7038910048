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

// Put exactly one in a scene, on the object whose children are the
// controllers. At its wake-up it picks the single live instance (a newer
// scene's replaces a persistent one), keeps the first persistent container
// for the whole run, discovers and registers the controllers (LocateController
// of each, two levels deep, persistent ones first), registers the groups
// under m_SceneRootObj, then (after consent, when a consent gate is in the
// scene) builds its handler arrays once and delivers BehaviourAwake; its
// engine Start/Update/... hooks fan out to the controllers from then on.
// Controllers are called only while their IsActive() says so; one that
// throws is logged with its name and the others still get the call. Main
// thread only.
class EventController final : public Engine::ComponentOf<EventController>, public IController {
public:
  EventController() = default;
  // A copy's arrays are built at its own wake-up; Clone copies the scene settings.
  EventController(const EventController& other) : ComponentOf<EventController>(other), IController(other) {}
  // The members a scene file sets: m_IsDontDestroy, m_SceneRootObj.
  static constexpr auto SceneSettings() {
    return std::tuple(&EventController::m_IsDontDestroy, &EventController::m_SceneRootObj);
  }

  // Keep this controller's object (and the controllers under it) across
  // scene loads. Read at its wake-up.
  bool m_IsDontDestroy = false;
  // The object whose subtree (inactive objects included) holds the scene's
  // groups; empty means no group is registered. Read at its wake-up.
  Engine::Ref<Engine::GameObject> m_SceneRootObj;

  // Delivers the event to the live event controller's listeners now (see
  // RaiseEventLocal). With no live event controller (before the scene's
  // wakes, or after it is destroyed) the event is dropped: it is still
  // recorded in the event trace with no listener, and the first drop of
  // each name is one warning line. Main thread only; a listener may call it.
  static void RaiseEvent(std::string_view gameEvent, const EventParam& param = EventParam());
  // Synchronous, in array order, to every listener active at that moment.
  // Re-entrant: an event raised by a listener is delivered completely first.
  // A listener that reads a slot as the wrong type is one error line naming
  // the event, the listener and what the slots hold; the rest still hear
  // it. Raised before the arrays are built (before BehaviourAwake, or while
  // waiting for consent) it reaches nobody, and the first such raise of each
  // name is a warning line.
  void RaiseEventLocal(std::string_view gameEvent, const EventParam& param);
  // Raised after `timeDelay` seconds of game time (scaled, paused with the
  // game) from a routine on the live event controller; lost if that
  // controller is destroyed before. The name and parameter are copied. With
  // no live event controller, nothing is scheduled and the first such call
  // of each name is a warning line.
  static void RaiseEventDelay(float timeDelay, std::string_view gameEvent,
                              const EventParam& param = EventParam());

  // The live event controller, or null (before any wakes, or once destroyed).
  static EventController* Instance() { return s_Instance.Get(); }

  // Discovery: registers itself in Controllers, then calls LocateController
  // of every active controller that is a child or grandchild of the
  // persistent container's parent and of this object (deeper levels are
  // never visited). Called by the wake-up; a controller that throws is one
  // error line and the others are still found.
  void LocateController() override;
  // LocateGroup() of every IGroup on `parentT` and below, inactive included.
  void LocateGroup(Engine::Transform& parentT);
  // Builds the handler arrays (once; later calls do nothing) from the
  // controllers active now, applies the stored log switch, sets 60 frames per
  // second and delivers BehaviourAwake. The wake-up calls it, or the consent
  // gate's callback when there is one.
  void InitFromAwake();

  // Engine hook: the wake-up described above.
  void Awake() override;
  // Engine hook: BehaviourStart to every controller, once.
  void Start() override;
  // Engine hook: BehaviourUpdate with the frame time.
  void Update() override;
  // Engine hook: BehaviourFixedUpdate with the fixed step.
  void FixedUpdate() override;
  // Engine hook: BehaviourLateUpdate with the frame time.
  void LateUpdate() override;
  // Engine hook: BehaviourPauseApp (true going to the background).
  void OnApplicationPause(bool paused) override;
  // Engine hook: BehaviourQuitApp, once, before the run ends.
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

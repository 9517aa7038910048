// Wake-up (single instance, persistent container, discovery, groups, consent
// hook), the arrays built once, the lifecycle fan-outs and event delivery.
#include "Framework/EventController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Application.h"
#include "Framework/ConsentGate.h"
#include "Framework/EventTrace.h"
#include "Framework/Controllers.h"
#include "Framework/IGroup.h"
#include "Framework/LogSwitch.h"
#include "Services/ServicesController.h"

#include <any>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace Vexa {

using Engine::GameObject;
using Engine::Transform;
using Engine::World;

// Awake settles which instance is live, lets the controllers register themselves, then builds one
// handler array per interface, at once or when consent arrives. After that, lifecycle calls and
// named events all go through FanOut over those arrays, so a controller that was absent or
// inactive at build time gets no calls later. The statics are shared by all instances: the live
// controller and the persistent container carry over between scenes, while s_IsCheckInstance
// limits the choice of instance to one per load, until Start clears it.
Engine::Ref<EventController> EventController::s_Instance;
Engine::Ref<StaticObjectsContainer> EventController::s_StaticObjects;
bool EventController::s_IsCheckInstance = false;

// --- wake-up -----------------------------------------------------------------

void EventController::Awake() {
  if (!CheckInstance()) return;
  // CheckInstance returns true to later callers even when the first check failed, so this
  // comparison is what stops a controller that was not chosen.
  if (s_Instance.Get() != this) return;
  Engine::Log::Info("EventController Awake");
  if (m_IsDontDestroy) World::Current().DontDestroyOnLoad(&gameObject());
  // The order matters: LocateController searches under the container found here, and
  // RunConsentHook looks up the ServicesController that discovery registers.
  LocateStaticObjects();
  LocateController();
  if (GameObject* root = m_SceneRootObj.Get()) LocateGroup(root->transform());
  RunConsentHook();
}

// The first wake-up of a scene load picks the single instance: the newest
// event controller replaces an older one, whose object is destroyed.
bool EventController::CheckInstance() {
  if (s_IsCheckInstance) return true;
  s_IsCheckInstance = true;
  EventController* current = s_Instance.Get();
  EventController* newest = nullptr;
  int others = 0;
  for (EventController* ec : World::Current().FindObjectsOfType<EventController>()) {
    // The current instance is not counted. With A live and B new, others is 1 and B takes over;
    // with B and C both new, others is 2 and A stays. When only A exists, newest stays null and
    // nothing changes.
    if (ec == current) continue;
    ++others;
    if (!newest) newest = ec;
  }
  if (others > 1) {
    Engine::Log::Error("More than 1 EventController on Scene");
    return false;
  }
  if (newest) {
    if (current) {
      // Replaced now, destroyed at the end of the frame: its delayed events
      // must not fire in between.
      current->StopAllCoroutines();
      World::Current().Destroy(&current->gameObject());
    }
    s_Instance = newest;
  }
  return true;
}

// The first container ever found stays for the whole run; later ones go.
void EventController::LocateStaticObjects() {
  World& world = World::Current();
  if (!s_StaticObjects) {
    s_StaticObjects = world.FindObjectOfType<StaticObjectsContainer>();
    if (StaticObjectsContainer* found = s_StaticObjects.Get()) world.DontDestroyOnLoad(&found->gameObject());
    return;
  }
  for (StaticObjectsContainer* other : world.FindObjectsOfType<StaticObjectsContainer>())
    if (other != s_StaticObjects.Get()) world.Destroy(&other->gameObject());
}

void EventController::LocateController() {
  // Persistent controllers register before the scene's own. Controllers::Add replaces an earlier
  // entry of the same type, so where both places hold a DataController, the one under this object
  // ends up registered.
  Controllers::Add<EventController>(this);
  if (StaticObjectsContainer* statics = s_StaticObjects.Get())
    if (Transform* parent = statics->staticControllersParent.Get()) LocateUnder(*parent);
  LocateUnder(transform());
}

// Children and grandchildren of `parentT`, in index order; deeper levels are
// never visited.
void EventController::LocateUnder(const Transform& parentT) {
  // A controller that throws here is one error line; the others are found.
  auto visit = [](const Transform& t) {
    GameObject& go = t.gameObject();
    IController* controller = go.GetComponent<IController>();
    if (controller && go.activeSelf()) Engine::CallGuarded(&go, [&] { controller->LocateController(); });
  };
  for (int i = 0; i < parentT.childCount(); ++i) {
    const Transform& child = parentT.GetChild(i);
    visit(child);
    for (int j = 0; j < child.childCount(); ++j)
      visit(child.GetChild(j));
  }
}

void EventController::LocateGroup(Transform& parentT) {
  for (IGroup* group : parentT.gameObject().GetComponentsInChildren<IGroup>(true))
    group->LocateGroup();
}

// With a consent gate in the scene nothing starts until the player agrees:
// this object stays inactive (so the engine sends it nothing) until then.
void EventController::RunConsentHook() {
  IConsentGate* gate = World::Current().FindObjectOfType<IConsentGate>();
  if (!gate) {
    InitFromAwake();
    return;
  }
  // Must come before StartGetConsent, which may run the callback before it returns. Deactivating
  // afterwards would undo the callback's SetActive(true) and leave this object inactive.
  gameObject().SetActive(false);
  std::shared_ptr<ServicesConfig> config;
  if (ServicesController* services = Controllers::Get<ServicesController>())
    config = services->config;
  else
    Engine::Log::Error("Consent gate in the scene but no ServicesController discovered: no services configuration");
  // Consent may arrive after this controller has been destroyed; the handle then reads null and
  // the callback does nothing.
  Engine::Ref<EventController> self(this);
  gate->StartGetConsent(std::move(config), [self] {
    EventController* ec = self.Get();
    if (!ec) return;
    ec->gameObject().SetActive(true);
    ec->InitFromAwake();
  });
}

// --- arrays ------------------------------------------------------------------

void EventController::InitFromAwake() {
  // A consent callback that runs twice would otherwise rebuild the arrays and deliver
  // BehaviourAwake again.
  if (m_IsInitialised) return;
  m_IsInitialised = true;
  // All the arrays are filled before the fan-out below, so an event raised inside one controller's
  // BehaviourAwake already reaches listeners whose own BehaviourAwake has not run yet.
  m_Listeners = GetEventArray<IEventListener>();
  m_AwakeEvents = GetEventArray<IEventAwake>();
  m_StartEvents = GetEventArray<IEventStart>();
  m_UpdateEvents = GetEventArray<IEventUpdate>();
  m_FixedUpdateEvents = GetEventArray<IEventFixedUpdate>();
  m_PauseAppEvents = GetEventArray<IEventPauseApp>();
  m_QuitAppEvents = GetEventArray<IEventQuitApp>();
  m_LateUpdateEvents = GetEventArray<IEventLateUpdate>();
  // In the editor, or with the stored log switch on, every line passes; else
  // plain log lines are dropped.
  LogSwitch::Apply();
  Engine::Application::SetTargetFrameRate(60);
  FanOut(m_AwakeEvents, [](IEventAwake& h) { h.BehaviourAwake(); });
}

// Persistent controllers first, then the scene's own.
template <class T> EventController::EventArray<T> EventController::GetEventArray() const {
  EventArray<T> list;
  if (StaticObjectsContainer* statics = s_StaticObjects.Get())
    if (Transform* parent = statics->staticControllersParent.Get()) GetListFromObject<T>(*parent, list);
  GetListFromObject<T>(transform(), list);
  return list;
}

// Same two levels and order as discovery; membership is decided here, once.
template <class T> void EventController::GetListFromObject(const Transform& parentT, EventArray<T>& list) {
  auto add = [&list](const Transform& t) {
    for (const auto& component : t.gameObject().Components()) {
      if (component->IsDestroyRequested()) continue;
      if (T* handler = dynamic_cast<T*>(component.get())) {
        // One whose IsActive throws is left out (one error line), not the array.
        bool active = false;
        Engine::CallGuarded(component.get(), [&] { active = handler->IsActive(); });
        if (active) list.push_back({handler, component.get()});
        return;
      }
    }
  };
  for (int i = 0; i < parentT.childCount(); ++i) {
    const Transform& child = parentT.GetChild(i);
    add(child);
    for (int j = 0; j < child.childCount(); ++j)
      add(child.GetChild(j));
  }
}

// --- lifecycle fan-outs ------------------------------------------------------

void EventController::Start() {
  Engine::Log::Info("EventController Start");
  // Reopens the choice of instance for the next scene load. A controller that was not chosen has
  // empty arrays, so its Start reaches no handler but still clears the flag.
  s_IsCheckInstance = false;
  FanOut(m_StartEvents, [](IEventStart& h) { h.BehaviourStart(); });
}

void EventController::Update() {
  if (m_UpdateEvents.empty()) return;
  const float deltaTime = Engine::Time::deltaTime();
  FanOut(m_UpdateEvents, [deltaTime](IEventUpdate& h) { h.BehaviourUpdate(deltaTime); });
}

void EventController::FixedUpdate() {
  if (m_FixedUpdateEvents.empty()) return;
  const float deltaTime = Engine::Time::fixedDeltaTime();
  FanOut(m_FixedUpdateEvents, [deltaTime](IEventFixedUpdate& h) { h.BehaviourFixedUpdate(deltaTime); });
}

void EventController::LateUpdate() {
  if (m_LateUpdateEvents.empty()) return;
  const float deltaTime = Engine::Time::deltaTime();
  FanOut(m_LateUpdateEvents, [deltaTime](IEventLateUpdate& h) { h.BehaviourLateUpdate(deltaTime); });
}

void EventController::OnApplicationPause(bool paused) {
  FanOut(m_PauseAppEvents, [paused](IEventPauseApp& h) { h.BehaviourPauseApp(paused); });
}

void EventController::OnApplicationQuit() {
  FanOut(m_QuitAppEvents, [](IEventQuitApp& h) { h.BehaviourQuitApp(); });
}

// --- events ------------------------------------------------------------------

namespace {
// An event nobody can hear: one warning line per event name for the whole
// run, so a raise in a loop does not flood the log (and repeats allocate nothing).
void WarnUnheard(std::string_view gameEvent, std::string_view why) {
  static std::set<std::string, std::less<>> reported;
  if (reported.find(gameEvent) != reported.end()) return;
  reported.emplace(gameEvent);
  Engine::Log::Warning("EventController: event \"" + std::string(gameEvent) + "\" " + std::string(why) +
                       "; nobody hears it (said once per event name)");
}
} // namespace

void EventController::RaiseEvent(std::string_view gameEvent, const EventParam& param) {
  if (EventController* instance = s_Instance.Get()) return instance->RaiseEventLocal(gameEvent, param);
  EventTrace::Instance().Finish(EventTrace::Instance().Begin(gameEvent, false), 0);
  WarnUnheard(gameEvent, "was raised with no live event controller");
}

void EventController::RaiseEventLocal(std::string_view gameEvent, const EventParam& param) {
  Deliver(gameEvent, param, false);
}

void EventController::Deliver(std::string_view gameEvent, const EventParam& param, bool delayed) {
  if (!m_IsInitialised) WarnUnheard(gameEvent, "was raised before the event controller woke (or while it waits for consent)");
  EventTrace& trace = EventTrace::Instance();
  const std::uint64_t record = trace.Begin(gameEvent, delayed);
  int listeners = 0;
  FanOut(m_Listeners, [&](IEventListener& h) {
    ++listeners;
    try {
      h.OnEventRaise(gameEvent, param);
    } catch (const std::bad_any_cast&) {
      // The listener's name is added to the line by the guarded call.
      throw std::runtime_error("event \"" + std::string(gameEvent) +
                               "\": a parameter was read as another type than it holds (" + DescribeSlots(param) + ")");
    }
  });
  trace.Finish(record, listeners);
}

void EventController::RaiseEventDelay(float timeDelay, std::string_view gameEvent, const EventParam& param) {
  if (EventController* instance = s_Instance.Get())
    instance->StartCoroutine(IERaiseEventDelay(timeDelay, std::string(gameEvent), param));
  else
    WarnUnheard(gameEvent, "was raised with a delay and no live event controller to run it");
}

Engine::Routine EventController::IERaiseEventDelay(float timeDelay, std::string gameEvent, EventParam param) {
  if (!s_Instance) co_return;
  co_await Engine::WaitForSeconds(timeDelay);
  // The live instance is looked up again after the wait instead of being kept across it, and the
  // event is dropped if there is none. Calling Deliver directly lets the trace mark it as delayed,
  // which RaiseEventLocal would not.
  if (EventController* instance = s_Instance.Get()) instance->Deliver(gameEvent, param, true);
}

} // namespace Vexa

// Components: the behaviour attached to a game object. The player loop calls
// the lifecycle hooks below; a component type only overrides what it needs.
#pragma once
#include "Engine/Core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Routine;
struct Collision;
class CloneMap;

// Which per-frame hooks a component type overrides; the loop keeps a list per
// hook so components pay only for the calls they have.
// Worked out by AddComponent from the type (game code never sets it).
enum CallbackMask : std::uint8_t {
  kCallsUpdate = 1,      // overrides Update
  kCallsFixedUpdate = 2, // overrides FixedUpdate
  kCallsLateUpdate = 4,  // overrides LateUpdate
  kCallsOnGUI = 8,       // overrides OnGUI
};

// Handle to a started routine or a delayed call; zero is none.
// Handles are plain numbers, never reused within a run: stopping or
// cancelling through one whose routine or call already ended does nothing.
struct RoutineHandle {
  std::uint64_t id = 0; // 1, 2, 3, ... per world; 0 when the start was refused
  // False for the none handle (a refused start, or one default-made).
  explicit operator bool() const { return id != 0; }
  // Same routine or call.
  bool operator==(const RoutineHandle&) const = default;
};
// The handle Invoke returns, for CancelInvoke.
using InvokeHandle = RoutineHandle;

// The base of every component: its game object and transform, the enabled
// switch, the lifecycle hooks the player loop calls, and the routines and
// delayed calls it runs.
class Component : public Object {
public:
  // Made by GameObject::AddComponent, which owns it; the object is attached
  // only after the constructor returns, so a constructor must not reach its
  // game object (Awake is the place for that).
  Component() = default;
  // Run when the engine frees the component at the end of the frame it was
  // destroyed in (after OnDisable and OnDestroy), or with its object.
  ~Component() override;

  // The object this component is attached to, for its whole life. Throws
  // std::logic_error naming the component's type when it is not attached
  // yet (called from its constructor, say).
  GameObject& gameObject() const {
    if (!m_gameObject) ThrowDetached("gameObject()");
    return *m_gameObject;
  }
  // The object's transform; throws like gameObject() when not attached.
  Transform& transform() const;
  // The object, or null while not attached (inside the constructor).
  GameObject* GetGameObject() const { return m_gameObject; }
  // The game object's name (the name log lines give for this component);
  // empty while not attached.
  const std::string& GetName() const override;

  // A behaviour's own switch; the per-frame hooks run only when it is on and
  // the object is active in the hierarchy. On when added; a copy keeps the
  // original's.
  bool IsEnabled() const { return m_enabled; }
  // Takes effect at once: off delivers OnDisable (if OnEnable was delivered),
  // on delivers OnEnable when the component is awake and its object active
  // (then Start before its next frame if it never started). The same value
  // again does nothing. Callable any time, also from hooks and on templates.
  void SetEnabled(bool enabled);
  // True when the per-frame hooks run: enabled, the object active in the
  // hierarchy and not due to be destroyed.
  bool IsActiveAndEnabled() const { return m_activeAndEnabled; }

  // Lifecycle hooks, called by the engine through guarded calls: a throw is
  // one exception line with the object's name and the engine goes on (the
  // frame hook runs again next frame). docs/frame.md shows the frame order.
  //
  // Once, when the component first wakes: at AddComponent on an active
  // object, or when its object first becomes active (a scene's objects wake
  // after the scene's build function returns). The place to find other
  // components and controllers.
  virtual void Awake() {}
  // Each time the component becomes active and enabled (after Awake).
  virtual void OnEnable() {}
  // Once, at the start of the first frame the component is active and
  // enabled, before any of its FixedUpdate or Update.
  virtual void Start() {}
  // Every fixed step (Time::fixedDeltaTime, 0.02 s unless changed) before
  // physics; zero or more times a frame.
  virtual void FixedUpdate() {}
  // Once a frame, after the fixed steps.
  virtual void Update() {}
  // Once a frame after every Update, routine and delayed call (cameras
  // following what moved).
  virtual void LateUpdate() {}
  // Once a frame in the GUI pass, between GuiBegin and GuiEnd: the place for
  // immediate-mode GUI calls.
  virtual void OnGUI() {}
  // Whether OnGUI has something to draw now. Headless, a GUI frame runs only
  // while an active component with OnGUI says so (a hidden panel need not);
  // in a window one runs every frame.
  virtual bool WantsGUI() const { return true; }
  // When the component stops being active and enabled: disabled, object
  // deactivated, or destroyed (before OnDestroy). Its routines have ended.
  virtual void OnDisable() {}
  // Once, at the end of the frame the component (or its object, or its
  // scene) was destroyed in, for components that were awake; it is freed
  // right after.
  virtual void OnDestroy() {}
  // The application paused (true: backgrounded) or resumed (false); to
  // every active and enabled component.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Once, when the run quits, before the world ends (the last chance to save).
  virtual void OnApplicationQuit() {}
  // A rigid body of this object started touching another one, delivered in
  // the fixed step's physics phase to the components of both objects.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Deep copy for Instantiate: a new component of the same type with the same
  // settings; references into the copied tree are fixed in RemapReferences.
  // ComponentOf supplies both; a type deriving from Component directly writes them.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Points the copy's references (Ref members) at the copies of their
  // targets, once the whole tree is copied; targets outside it are kept.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  // Timed routines bound to this component: they end when it is destroyed or
  // its object deactivated.
  //
  // Starts `routine` at once (it runs to its first co_await before this
  // returns). Refused with one error line naming the object, and a none
  // handle, when the object is inactive or being destroyed. Needs a current
  // world (throws std::logic_error otherwise).
  RoutineHandle StartCoroutine(Routine routine);
  // Ends the routine; one that already ended, or a none handle, does nothing.
  void StopCoroutine(RoutineHandle handle);
  // Ends every routine this component started.
  void StopAllCoroutines();

  // Calls `call` once, `delaySeconds` of game time (scaled, see Time) from
  // now, in the frame's delayed-call phase. Dropped unrun when the component
  // is destroyed first; an empty `call` gives a none handle.
  InvokeHandle Invoke(std::function<void()> call, float delaySeconds);
  // Drops the call unrun; one already run or cancelled does nothing.
  void CancelInvoke(InvokeHandle handle);
  // Drops every pending call of this component.
  void CancelAllInvokes();

  // Which per-frame hooks the type overrides (CallbackMask bits); read by the world.
  std::uint8_t CallbackMaskBits() const { return m_callbacks; }
  // Recomputes the cached active-and-enabled flag after a change; the engine
  // calls it, game code has no need to.
  void RefreshActive();

protected:
  // For Clone: a new component (own instance id, not attached, not awake)
  // with the original's enabled switch.
  Component(const Component& other);

private:
  friend class GameObject;
  friend class World;
  friend class PlayerLoop;

  // The misuse line of gameObject() and transform() before attachment.
  [[noreturn]] void ThrowDetached(const char* accessor) const;

  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enableCalled = false; // OnEnable delivered and OnDisable not yet
  bool m_destroyCalled = false; // OnDestroy delivered (cleared if the object is kept after all)
  bool m_activeAndEnabled = false; // cached: enabled, object active in hierarchy, not being destroyed
  std::uint8_t m_callbacks = 0;
  // Where the component sits in each of the world's lists (see World), so
  // taking it out is one store.
  static constexpr std::uint32_t kNotListed = 0xFFFFFFFFu;
  std::uint32_t m_listIndex[6] = {kNotListed, kNotListed, kNotListed, kNotListed, kNotListed, kNotListed};
};

// Maps objects of a template tree to their copies while instantiating.
// Made by World::Instantiate and handed to each copy's RemapReferences.
class CloneMap {
public:
  // Records that `copy` is the copy of `original` (the world does this).
  void Add(const Object* original, Object* copy) { m_map[original] = copy; }
  // The copy of `original`, or null when it was not part of the copied tree.
  Object* Find(const Object* original) const {
    auto it = m_map.find(original);
    return it == m_map.end() ? nullptr : it->second;
  }
  // Points `ref` at the copy of its target when the target was copied too.
  template <class T> void Remap(Ref<T>& ref) const {
    if (auto* copy = Find(ref.Get())) ref = Ref<T>(static_cast<T*>(copy));
  }

private:
  std::unordered_map<const Object*, Object*> m_map;
};

// A component's scene settings, listed once as member pointers in a static
// SceneSettings() (for example `return std::tuple(&Door::m_Key, &Door::speed);`):
// Clone copies each of them to the copy, and remapping points each Ref (or
// vector of Refs, or record or vector of records listing their own settings)
// among them at the copy of its target. What is not listed is
// run-time state, which the copy constructor sets afresh.
template <class C>
concept HasSceneSettings = requires { C::SceneSettings(); };

// Points each reference among C's listed settings at its target's copy.
template <class C> void RemapSceneSettings(C& component, const CloneMap& map);

namespace detail {
// A reference setting points at its target's copy, when the target was copied.
template <class T> void RemapSetting(Ref<T>& ref, const CloneMap& map) { map.Remap(ref); }
// A record that lists its own settings (a row of references, say) is walked
// the same way; any other setting holds no reference.
template <class T> void RemapSetting(T& setting, const CloneMap& map) {
  if constexpr (HasSceneSettings<T>) RemapSceneSettings(setting, map);
}
// Each item of a list setting is remapped as a setting of its own.
template <class T> void RemapSetting(std::vector<T>& items, const CloneMap& map) {
  for (auto& item : items) RemapSetting(item, map);
}
} // namespace detail

// Copies each of C's listed settings from `from` to `to` (by assignment).
template <class C> void CopySceneSettings(C& to, const C& from) {
  std::apply([&](auto... member) { ((to.*member = from.*member), ...); }, C::SceneSettings());
}

template <class C> void RemapSceneSettings(C& component, const CloneMap& map) {
  std::apply([&](auto... member) { (detail::RemapSetting(component.*member, map), ...); }, C::SceneSettings());
}

// Base for concrete components: supplies Clone through the copy constructor,
// and the copying and remapping of the listed scene settings.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
  using Base::Base;
  // A copy made with Derived's copy constructor, then its listed scene
  // settings copied over it.
  std::unique_ptr<Component> Clone() const override {
    const auto& self = static_cast<const Derived&>(*this);
    auto copy = std::make_unique<Derived>(self);
    if constexpr (HasSceneSettings<Derived>) CopySceneSettings(*copy, self);
    return copy;
  }
  // The base's remapping, then Derived's listed scene settings'.
  void RemapReferences(const CloneMap& map) override {
    Base::RemapReferences(map);
    if constexpr (HasSceneSettings<Derived>) RemapSceneSettings(static_cast<Derived&>(*this), map);
  }
};

namespace detail {
// The CallbackMask bits of the per-frame hooks T overrides.
template <class T> constexpr std::uint8_t CallbackMaskOf() {
  std::uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallsFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallsLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= kCallsOnGUI;
  return mask;
}
} // namespace detail

} // namespace Engine

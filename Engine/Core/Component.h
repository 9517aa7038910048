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
enum CallbackMask : std::uint8_t {
  kCallsUpdate = 1,
  kCallsFixedUpdate = 2,
  kCallsLateUpdate = 4,
  kCallsOnGUI = 8,
};

// Handle to a started routine or a delayed call; zero is none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
using InvokeHandle = RoutineHandle;

// The base of every component: its game object and transform, the enabled
// switch, the lifecycle hooks the player loop calls, and the routines and
// delayed calls it runs.
class Component : public Object {
public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  GameObject* GetGameObject() const { return m_gameObject; }
  const std::string& GetName() const override;

  // A behaviour's own switch; the per-frame hooks run only when it is on and
  // the object is active in the hierarchy.
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return m_activeAndEnabled; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  // Whether OnGUI has something to draw now. Headless, a GUI frame runs only
  // while an active component with OnGUI says so (a hidden panel need not);
  // in a window one runs every frame.
  virtual bool WantsGUI() const { return true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Deep copy for Instantiate: a new component of the same type with the same
  // settings; references into the copied tree are fixed in RemapReferences.
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  // Timed routines bound to this component: they end when it is destroyed or
  // its object deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls on game time.
  InvokeHandle Invoke(std::function<void()> call, float delaySeconds);
  void CancelInvoke(InvokeHandle handle);
  void CancelAllInvokes();

  std::uint8_t CallbackMaskBits() const { return m_callbacks; }
  // Recomputes the cached active-and-enabled flag after a change.
  void RefreshActive();

protected:
  Component(const Component& other);

private:
  friend class GameObject;
  friend class World;
  friend class PlayerLoop;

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
class CloneMap {
public:
  void Add(const Object* original, Object* copy) { m_map[original] = copy; }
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

template <class C> void RemapSceneSettings(C& component, const CloneMap& map);

namespace detail {
template <class T> void RemapSetting(Ref<T>& ref, const CloneMap& map) { map.Remap(ref); }
// A record that lists its own settings (a row of references, say) is walked
// the same way; any other setting holds no reference.
template <class T> void RemapSetting(T& setting, const CloneMap& map) {
  if constexpr (HasSceneSettings<T>) RemapSceneSettings(setting, map);
}
template <class T> void RemapSetting(std::vector<T>& items, const CloneMap& map) {
  for (auto& item : items) RemapSetting(item, map);
}
} // namespace detail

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
  std::unique_ptr<Component> Clone() const override {
    const auto& self = static_cast<const Derived&>(*this);
    auto copy = std::make_unique<Derived>(self);
    if constexpr (HasSceneSettings<Derived>) CopySceneSettings(*copy, self);
    return copy;
  }
  void RemapReferences(const CloneMap& map) override {
    Base::RemapReferences(map);
    if constexpr (HasSceneSettings<Derived>) RemapSceneSettings(static_cast<Derived&>(*this), map);
  }
};

namespace detail {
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

// Game objects: a named node of the scene with its own active flag, a layer,
// a transform and components. Created, found and destroyed through World.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectMemory.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

class Scene;
class Transform;
class GameObject;

namespace detail {
// Throws std::logic_error: `object` has no component of `type`.
[[noreturn]] void ThrowMissingComponent(const GameObject& object, const std::type_info& type);
} // namespace detail

// A named node of a scene: its own active flag, a layer, its transform and
// its components. The world owns every game object and frees it at the end
// of the frame it is destroyed in (World::Destroy); game code holds raw pointers only for
// the moment, and a Ref<GameObject> for anything longer. Objects are made
// and used on the main thread.
class GameObject final : public Object {
public:
  // An object's components, kept in the engine's object memory beside it.
  using ComponentList = std::vector<std::unique_ptr<Component>, ObjectMemory::Allocator<std::unique_ptr<Component>>>;

  // Creates an object at the root of the active scene; World::CreateTemplate
  // makes one outside every scene.
  // Owned by the world; throws std::logic_error when no world exists.
  static GameObject* Create(std::string name);
  // Run by the world only, after OnDisable and OnDestroy of the components;
  // frees the components with the object.
  ~GameObject() override;

  // The name given at creation (Instantiate names its copy "Name(Clone)"); log
  // lines and misuse messages name the object by it. Names need not be unique.
  const std::string& GetName() const override { return m_name; }
  // Renames at once (Transform::Find sees the new name).
  void SetName(std::string name) { m_name = std::move(name); }

  // The object's transform: made with the object, lives exactly as long.
  Transform& transform() const { return *m_transform; }
  // The scene the object belongs to (the active or the persistent one), or
  // null for a template.
  Scene* GetScene() const { return m_scene; }
  // True for an object outside every scene (World::CreateTemplate): never
  // awake, never updated, a source for Instantiate.
  bool IsTemplate() const { return m_scene == nullptr; }

  // The object's own active flag, as last set (true when made).
  bool activeSelf() const { return m_activeSelf; }
  // Active itself and every parent active: only then do its components wake and run.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  // Sets the own flag; the components of this object and its children
  // whose activeInHierarchy changes get OnEnable/OnDisable at once (an
  // object that becomes active for the first time wakes: Awake, OnEnable).
  // Deactivating ends the routines of its components. The same value again
  // does nothing.
  void SetActive(bool active);

  // The object's physics layer, 0..31 (0 when made): which layers collide
  // (PhysicsWorld::SetLayerCollision) and which a ray cast sees go by it.
  int GetLayer() const { return m_layer; }
  // Sets the layer; read when the object's body is next built (a collider
  // added or changed). A layer outside 0..31 is refused then, with one
  // error line.
  void SetLayer(int layer) { m_layer = layer; }

  // Makes a T with `args` and attaches it; the object owns it. On an active
  // scene object it wakes at once (Awake, OnEnable; Start before its next
  // frame), on an inactive one when the object becomes active, on a
  // template never. One added to an object being destroyed goes with it
  // and never wakes. A throw from T's constructor reaches the caller and
  // nothing is attached.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), detail::CallbackMaskOf<T>());
    return raw;
  }

  // First component that is (or implements) T, in the order they were
  // added, or null when there is none: for optional components. Components
  // being destroyed do not count.
  template <class T> T* GetComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  // As GetComponent, for a component the caller cannot do without: when
  // there is none throws std::logic_error naming this object and T
  // ("GameObject 'Door' has no Game::Lock component"), which the engine's
  // guarded calls log as one line with the calling object's name.
  template <class T> T& RequireComponent() const {
    if (T* found = GetComponent<T>()) return *found;
    detail::ThrowMissingComponent(*this, typeid(T));
  }
  // Appends every component that is (or implements) T to `out`, in the
  // order they were added (`out` is not cleared, so a caller can reuse it
  // without allocating).
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
  }
  // The first T on this object or its children at any depth, depth-first
  // in child order; inactive objects (and what is below them) are skipped
  // unless `includeInactive`. Null when there is none.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  // Every T found the same way, in that order.
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Every component in the order added, the transform first, including
  // those being destroyed. Adding or destroying components while walking it
  // invalidates the walk.
  const ComponentList& Components() const { return m_components; }

private:
  friend class World;
  friend class Transform;
  friend class Scene;
  GameObject();

  void AttachComponent(std::unique_ptr<Component> component, std::uint8_t callbacks);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string m_name;
  Transform* m_transform = nullptr;
  ComponentList m_components;
  Scene* m_scene = nullptr;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  int m_layer = 0;
  std::size_t m_worldIndex = 0; // in the world's list of owned objects
  std::size_t m_rootIndex = 0;  // in its scene's roots, while it is one
};

} // namespace Engine

#include "Engine/Core/Transform.h"

namespace Engine {
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  for (auto& c : m_components) {
    if (c->IsDestroyRequested()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (int i = 0; i < m_transform->childCount(); ++i) {
    m_transform->GetChild(i).gameObject().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}
} // namespace Engine

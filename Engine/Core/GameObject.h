// Game objects: a named node of the scene with its own active flag, a layer,
// a transform and components. Created, found and destroyed through World.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectMemory.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
  // An object's components, kept in the engine's object memory beside it.
  using ComponentList = std::vector<std::unique_ptr<Component>, ObjectMemory::Allocator<std::unique_ptr<Component>>>;

  // Creates an object at the root of the active scene; World::CreateTemplate
  // makes one outside every scene.
  static GameObject* Create(std::string name);
  ~GameObject() override;

  const std::string& GetName() const override { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  Transform& transform() const { return *m_transform; }
  Scene* GetScene() const { return m_scene; }
  bool IsTemplate() const { return m_scene == nullptr; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  int GetLayer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), detail::CallbackMaskOf<T>());
    return raw;
  }

  // First component that is (or implements) T, in the order they were added.
  template <class T> T* GetComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
  }
  // This object and its children at any depth, depth-first in child order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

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

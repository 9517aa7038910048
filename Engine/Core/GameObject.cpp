// Game object creation, activation and component attachment.
#include "Engine/Core/GameObject.h"

#include "Engine/Core/TypeName.h"
#include "Engine/Core/World.h"

#include <stdexcept>

namespace Engine {

namespace detail {
void ThrowMissingComponent(const GameObject& object, const std::type_info& type) {
  throw std::logic_error("GameObject '" + object.GetName() + "' has no " + ReadableTypeName(type) + " component");
}
} // namespace detail

GameObject::GameObject() = default;
// The components go first, while the name they keep for their handles is
// still there.
GameObject::~GameObject() {
  m_components.clear();
  KeepNameForHandles(std::move(m_name));
}

GameObject* GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  if (!IsTemplate() && World::HasCurrent()) World::Current().OnActiveChanged(*this);
  else {
    m_activeInHierarchy = active && (!m_transform || !m_transform->parent() ||
                                     m_transform->parent()->gameObject().activeInHierarchy());
    for (auto& c : m_components) c->RefreshActive();
  }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t callbacks) {
  component->m_gameObject = this;
  component->m_callbacks = callbacks;
  component->InheritDestroy(IsDestroyRequested()); // one added to a dying object goes with it, never woken
  Component* raw = component.get();
  m_components.push_back(std::move(component));
  raw->RefreshActive();
  if (!IsTemplate() && World::HasCurrent()) World::Current().RegisterComponent(*raw);
}

} // namespace Engine

// Component accessors, enable switch, and the routine/delayed-call shortcuts.
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Core/World.h"

#include <stdexcept>

namespace Engine {

// Connects a component to its game object and to the current world, which runs its routines and
// delayed calls. The copy made here takes over only the enabled switch: it has no game object, so
// transform() throws and GetName() is empty until it is attached.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

// GetName() reads the game object, so that object must still exist here unless the component was
// never attached.
Component::~Component() { KeepNameForHandles(GetName()); }

const std::string& Component::GetName() const {
  // The result is a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return m_gameObject ? m_gameObject->GetName() : none;
}

Transform& Component::transform() const {
  if (!m_gameObject) ThrowDetached("transform()");
  return m_gameObject->transform();
}

void Component::ThrowDetached(const char* accessor) const {
  throw std::logic_error(ReadableTypeName(typeid(*this)) + ": " + accessor +
                         " was used before the component was attached to a game object (from its "
                         "constructor, say: Awake is the first hook that may use it)");
}

void Component::RefreshActive() {
  // This is a cached value: a change to any of these four inputs must be followed by a call here.
  m_activeAndEnabled = m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // The flag is refreshed first, so the world sees the new state when it is told.
  RefreshActive();
  if (m_gameObject && !m_gameObject->IsTemplate() && World::HasCurrent())
    World::Current().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return World::Current().Routines().Start(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { World::Current().Routines().Stop(handle); }
void Component::StopAllCoroutines() { World::Current().Routines().StopAll(*this); }

InvokeHandle Component::Invoke(std::function<void()> call, float delaySeconds) {
  // The delay becomes an absolute time: 0.5 asked for at 10.0 is due at 10.5. The sum is in
  // double, which keeps short delays exact late in a long run.
  return World::Current().Routines().Invoke(*this, std::move(call), Time::timeAsDouble() + delaySeconds);
}
void Component::CancelInvoke(InvokeHandle handle) { World::Current().Routines().CancelInvoke(handle); }
void Component::CancelAllInvokes() { World::Current().Routines().CancelAllInvokes(*this); }

} // namespace Engine

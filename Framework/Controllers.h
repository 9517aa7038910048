// The registry of controllers: one per type, keyed by the type each
// registered under. A destroyed controller reads as null.
#pragma once
#include "Engine/Core/Object.h"
#include "Framework/TypeKey.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

// Every controller registers itself here in its LocateController(), which the
// event controller calls at discovery, before any controller's
// BehaviourAwake(); from BehaviourAwake() on, every controller of the scene
// (and of the persistent container) can be found. The registry holds handles,
// not owners: the scene owns the controllers, and one destroyed with its
// object reads as null until a new one registers (a new scene's controllers
// replace the earlier ones of the same types). Entries live for the whole run.
// Main thread only.
class Controllers {
public:
  Controllers() = delete;

  // Stores `controller` under T, replacing any earlier entry (the last one
  // registered wins). T is the type callers ask for, usually the
  // controller's own class. A null one is the error line "add null
  // controller" and is stored too, so Get<T>() then yields null.
  template <class T> static void Add(T* controller) {
    if (!controller) LogAddNull();
    m_Dict[Vexa::detail::KeyOf<T>()] = controller ? Engine::Ref<void>(controller, *controller) : nullptr;
  }

  // The controller stored under T, or null when none is: never registered,
  // asked before discovery, or destroyed. For callers that test for null and
  // can do without; the first miss of each type is one warning line naming
  // it, later misses are silent. Code that cannot go on without the
  // controller calls Require<T>() instead. T may be only declared here.
  template <class T> static T* Get() {
    auto it = m_Dict.find(Vexa::detail::KeyOf<T>());
    T* found = it == m_Dict.end() ? nullptr : static_cast<T*>(it->second.Get());
    if (!found) LogMissing(Vexa::detail::KeyOf<T>(), &Vexa::detail::NameOf<T>, it != m_Dict.end());
    return found;
  }

  // The controller stored under T; when there is none (never registered, or
  // destroyed) throws std::logic_error naming T, which the engine's call
  // sites log with the calling object's name. For code that cannot go on
  // without it; Get is for code that can. T may be only declared here.
  template <class T> static T& Require() {
    if (T* controller = Get<T>()) return *controller;
    throw std::logic_error("Controllers: no " + Vexa::detail::NameOf<T>() +
                           " is registered (a controller registers itself in LocateController, below an "
                           "EventController)");
  }

private:
  static void LogAddNull();
  // One warning line per type for the whole run; `name` is only called then.
  static void LogMissing(Vexa::detail::TypeKey key, std::string (*name)(), bool destroyed);
  // Each handle points at a T for the T of its key.
  static std::unordered_map<Vexa::detail::TypeKey, Engine::Ref<void>> m_Dict;
};

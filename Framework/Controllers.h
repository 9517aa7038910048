// The registry of controllers: one per type, keyed by the type each
// registered under. A destroyed controller reads as null.
#pragma once
#include "Engine/Core/Object.h"
#include "Framework/TypeKey.h"

#include "Engine/Core/TypeName.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

class Controllers {
public:
  Controllers() = delete;

  // Stores `controller` under T, replacing any earlier entry; a null one is
  // an error line and is stored too, so Get<T>() then yields null.
  template <class T> static void Add(T* controller) {
    if (!controller) LogAddNull();
    m_Dict[Vexa::detail::KeyOf<T>()] = controller ? Engine::Ref<void>(controller, *controller) : nullptr;
  }

  // The controller stored under T, or null. T may be only declared here.
  template <class T> static T* Get() {
    auto it = m_Dict.find(Vexa::detail::KeyOf<T>());
    return it == m_Dict.end() ? nullptr : static_cast<T*>(it->second.Get());
  }

  // The controller stored under T; when there is none (never registered, or
  // destroyed) throws std::logic_error naming T, which the engine's call
  // sites log with the calling object's name. For code that cannot go on
  // without it; Get is for code that can.
  template <class T> static T& Require() {
    if (T* controller = Get<T>()) return *controller;
    throw std::logic_error("Controllers: no " + Engine::ReadableTypeName(typeid(T)) +
                           " is registered (a controller registers itself in LocateController, below an "
                           "EventController)");
  }

private:
  static void LogAddNull();
  // Each handle points at a T for the T of its key.
  static std::unordered_map<Vexa::detail::TypeKey, Engine::Ref<void>> m_Dict;
};

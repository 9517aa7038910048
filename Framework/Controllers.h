// The registry of controllers: one per type, keyed by the type each
// registered under. A destroyed controller reads as null.
#pragma once
#include "Engine/Core/Object.h"
#include "Framework/TypeKey.h"

#include <memory>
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

private:
  static void LogAddNull();
  // Each handle points at a T for the T of its key.
  static std::unordered_map<Vexa::detail::TypeKey, Engine::Ref<void>> m_Dict;
};

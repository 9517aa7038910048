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
    Entry& e = m_Dict[Vexa::detail::KeyOf<T>()];
    e.object = controller;
    e.life = controller ? controller->LifetimeToken() : nullptr;
  }

  // The controller stored under T, or null. T may be only declared here.
  template <class T> static T* Get() {
    auto it = m_Dict.find(Vexa::detail::KeyOf<T>());
    if (it == m_Dict.end() || !it->second.life || !it->second.life->alive) return nullptr;
    return static_cast<T*>(it->second.object);
  }

private:
  struct Entry {
    void* object = nullptr; // a T* for the entry's own T
    std::shared_ptr<Engine::Lifetime> life;
  };
  static void LogAddNull();
  static std::unordered_map<Vexa::detail::TypeKey, Entry> m_Dict;
};

// The registry of shared single instances, keyed by the exact type argument:
// records (held as shared_ptr, created on first Get) and engine-owned scene
// objects such as groups (held by handle, read as null once destroyed).
// Also hands out the component maps and sweeps them by object ID.
#pragma once
#include "Engine/Core/Object.h"
#include "Framework/ComponentMap.h"
#include "Framework/IComponentMap.h"
#include "Framework/TypeKey.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Vexa {

// What Pool hands out for T: a raw pointer for engine-owned objects, a
// shared_ptr for everything else.
template <class T>
using PoolPtr = std::conditional_t<std::derived_from<T, Engine::Object>, T*, std::shared_ptr<T>>;

class Pool {
public:
  Pool() = delete;

  // Replaces T's entry; null is an error line and changes nothing.
  template <class T>
  requires(!std::derived_from<T, Engine::Object>) static void Set(std::shared_ptr<T> t) {
    if (!t) return LogSetNull();
    Entry& e = m_Dict[detail::KeyOf<T>()];
    e.owner = std::move(t);
    e.object.Reset();
  }
  template <class T>
  requires std::derived_from<T, Engine::Object>
  static void Set(T* t) {
    if (!t) return LogSetNull();
    Entry& e = m_Dict[detail::KeyOf<T>()];
    // A default-made object may still be held by earlier callers: it stays
    // alive until the end of the run.
    if (e.owner) s_ReplacedDefaults.push_back(std::move(e.owner));
    e.object = Engine::Ref<void>(t, *t);
    e.owner.reset();
  }

  // T's entry; when there is none, a default-made T is stored first. An
  // engine object that was registered and then destroyed reads as null.
  template <class T> static PoolPtr<T> Get() {
    auto [it, inserted] = m_Dict.try_emplace(detail::KeyOf<T>());
    Entry& e = it->second;
    if (inserted) {
      auto made = std::make_shared<T>();
      if constexpr (std::derived_from<T, Engine::Object>) e.object = Engine::Ref<void>(made.get(), *made);
      e.owner = std::move(made);
    }
    if constexpr (std::derived_from<T, Engine::Object>) {
      return static_cast<T*>(e.object.Get());
    } else {
      return std::static_pointer_cast<T>(e.owner);
    }
  }

  // The one map per component type; made and added to the sweep list on
  // first request.
  template <class T> static std::shared_ptr<ComponentMap<T>> GetMap() {
    auto& slot = m_DictMap[detail::KeyOf<T>()];
    if (!slot) {
      auto map = std::make_shared<ComponentMap<T>>();
      s_ListMap.push_back(map);
      slot = map;
    }
    return std::static_pointer_cast<ComponentMap<T>>(slot);
  }

  // A fresh map in the sweep list, not the one GetMap hands out; `map` is
  // not read (callers assign the result to what they passed).
  template <class T>
  static std::shared_ptr<ComponentMap<T>> NewMap(const std::shared_ptr<ComponentMap<T>>& map) {
    (void)map;
    auto fresh = std::make_shared<ComponentMap<T>>();
    s_ListMap.push_back(fresh);
    return fresh;
  }

  // Sweep every map made through GetMap or NewMap, in creation order.
  static void Remove(int objID);
  static void RemoveAll();

private:
  struct Entry {
    std::shared_ptr<void> owner; // records and default-made objects
    Engine::Ref<void> object;    // engine objects only: a T for the entry's own T
  };
  static void LogSetNull();

  static std::vector<std::shared_ptr<IComponentMap>> s_ListMap;
  static std::vector<std::shared_ptr<void>> s_ReplacedDefaults;
  static std::unordered_map<detail::TypeKey, Entry> m_Dict;
  static std::unordered_map<detail::TypeKey, std::shared_ptr<void>> m_DictMap;
};

} // namespace Vexa

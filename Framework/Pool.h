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
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Vexa {

// What Pool hands out for T: a raw pointer for engine-owned objects (groups
// and other components; null once the object is destroyed), a shared_ptr
// for everything else (records, which the Pool and every holder co-own).
template <class T>
using PoolPtr = std::conditional_t<std::derived_from<T, Engine::Object>, T*, std::shared_ptr<T>>;

// The shared records of a run (PlayerSecret, Game, GameConfig, ServiceData,
// a game's own record) and the scene groups, one per type. The key is the
// exact type argument: Set<Base>(derived) is read by Get<Base>() only.
// Owners publish: the data controller sets the records in its
// BehaviourAwake(), each group sets itself at discovery. Entries live for the
// whole run and are never cleared; a new scene's owners replace them. Main
// thread only.
class Pool {
public:
  Pool() = delete;

  // Makes `t` the record every later Get<T>() returns, replacing T's entry.
  // Holders of the replaced record keep it (it is shared) but no longer see
  // what others write: when the replaced one was a default that Get made and
  // someone still holds (read before its owner set it, e.g. the player
  // record read in a BehaviourAwake() that runs before the data
  // controller's), one warning line names T. A null `t` is the error line
  // "Cannot set null object to Pool" and changes nothing.
  template <class T>
  requires(!std::derived_from<T, Engine::Object>) static void Set(std::shared_ptr<T> t) {
    if (!t) return LogSetNull();
    Entry& e = m_Dict[detail::KeyOf<T>()];
    if (e.madeByGet && e.owner != t && e.owner.use_count() > 1) LogReadBeforeSet(detail::NameOf<T>(), true);
    e.owner = std::move(t);
    e.object.Reset();
    e.madeByGet = false;
  }
  // Makes the engine object `t` (a scene group, a component) what later
  // Get<T>() calls return, by handle: the scene keeps owning it, and once it
  // is destroyed Get<T>() reads null. A default T that Get made before is
  // kept alive until the end of the run for whoever holds it, and replacing
  // it is one warning line naming T (it was read before its owner set it).
  // A null `t` is the error line "Cannot set null object to Pool" and
  // changes nothing.
  template <class T>
  requires std::derived_from<T, Engine::Object>
  static void Set(T* t) {
    if (!t) return LogSetNull();
    Entry& e = m_Dict[detail::KeyOf<T>()];
    // A default-made object may still be held by earlier callers: it stays
    // alive until the end of the run.
    if (e.owner) {
      LogReadBeforeSet(detail::NameOf<T>(), false);
      s_ReplacedDefaults.push_back(std::move(e.owner));
    }
    e.object = Engine::Ref<void>(t, *t);
    e.owner.reset();
    e.madeByGet = false;
  }

  // T's entry; when there is none, a default-made T is stored first and
  // returned from then on (so Get never returns null for a record type).
  // For an engine object, a default-made T is a detached component with no
  // scene object; one that was set and then destroyed reads as null.
  // Reading a record before its owner has set it hands out that default,
  // which the owner's Set later replaces (see Set). Allocates only the first
  // time for a type.
  template <class T> static PoolPtr<T> Get() {
    auto [it, inserted] = m_Dict.try_emplace(detail::KeyOf<T>());
    Entry& e = it->second;
    if (inserted) {
      auto made = std::make_shared<T>();
      if constexpr (std::derived_from<T, Engine::Object>) e.object = Engine::Ref<void>(made.get(), *made);
      e.owner = std::move(made);
      e.madeByGet = true;
    }
    if constexpr (std::derived_from<T, Engine::Object>) {
      return static_cast<T*>(e.object.Get());
    } else {
      return std::static_pointer_cast<T>(e.owner);
    }
  }

  // The one map per component type T, shared by every caller; made and
  // added to the sweep list on first request. It lives for the whole run.
  template <class T> static std::shared_ptr<ComponentMap<T>> GetMap() {
    auto& slot = m_DictMap[detail::KeyOf<T>()];
    if (!slot) {
      auto map = std::make_shared<ComponentMap<T>>();
      s_ListMap.push_back(map);
      slot = map;
    }
    return std::static_pointer_cast<ComponentMap<T>>(slot);
  }

  // A fresh map of its own, added to the sweep list (so Remove and RemoveAll
  // reach it) but not the one GetMap hands out; `map` is not read (callers
  // assign the result to what they passed: `m_Map = Pool::NewMap(m_Map)`).
  // The sweep list keeps every such map alive for the whole run.
  template <class T>
  static std::shared_ptr<ComponentMap<T>> NewMap(const std::shared_ptr<ComponentMap<T>>& map) {
    (void)map;
    auto fresh = std::make_shared<ComponentMap<T>>();
    s_ListMap.push_back(fresh);
    return fresh;
  }

  // Removes object `objID`'s component from every map made through GetMap
  // or NewMap, in creation order (the components go back to each map's
  // recycler); an ID a map does not hold is passed over.
  static void Remove(int objID);
  // Empties every map made through GetMap or NewMap, in creation order.
  static void RemoveAll();

private:
  struct Entry {
    std::shared_ptr<void> owner; // records and default-made objects
    Engine::Ref<void> object;    // engine objects only: a T for the entry's own T
    bool madeByGet = false;      // the default Get made, not yet replaced by a Set
  };
  static void LogSetNull();
  static void LogReadBeforeSet(const std::string& type, bool record);

  static std::vector<std::shared_ptr<IComponentMap>> s_ListMap;
  static std::vector<std::shared_ptr<void>> s_ReplacedDefaults;
  static std::unordered_map<detail::TypeKey, Entry> m_Dict;
  static std::unordered_map<detail::TypeKey, std::shared_ptr<void>> m_DictMap;
};

} // namespace Vexa

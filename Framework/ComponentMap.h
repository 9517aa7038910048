// Object ID -> component store with recycling: removed components go to a
// ComponentPool, and the ID snapshots are rebuilt only after a change.
// IDs come out in ascending order.
#pragma once
#include "Framework/ComponentPool.h"
#include "Framework/IComponentMap.h"
#include "Framework/TypeKey.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace Vexa {

// Get one with Pool::GetMap<T>() (shared) or Pool::NewMap (own); either way
// Pool::Remove(objID) sweeps it when an object goes away. Components are
// shared_ptr: a caller may keep one, but a removed one is handed out again
// by the next AddNew with its old state. Main thread only.
template <class T> class ComponentMap final : public IComponentMap {
public:
  // A component for `objID` (the most recently freed one, or a new T),
  // added to the map and returned. Throws std::invalid_argument, naming T
  // and the ID, for an ID already present (map unchanged).
  std::shared_ptr<T> AddNew(int objID) {
    std::shared_ptr<T> component = m_Pool.Get();
    Add(objID, component);
    return component;
  }

  // Adds `component` for `objID`. Throws std::invalid_argument, naming T and
  // the ID, for an ID already present (map unchanged).
  void Add(int objID, std::shared_ptr<T> component) {
    if (!m_Map.emplace(objID, std::move(component)).second)
      throw std::invalid_argument(
          "ComponentMap<" + detail::NameOf<T>() +
          ">: an item with the same key has already been added: " + std::to_string(objID));
    MarkChanged();
  }

  // The component of `objID`; the reference is valid until the map next
  // changes. Throws std::out_of_range, naming T and the ID, for an absent
  // ID (test with IsContain first).
  const std::shared_ptr<T>& Get(int objID) const {
    auto it = m_Map.find(objID);
    if (it == m_Map.end())
      throw std::out_of_range("ComponentMap<" + detail::NameOf<T>() +
                              ">: the given key was not present: " + std::to_string(objID));
    return it->second;
  }

  // Whether `objID` has a component here.
  bool IsContain(int objID) override { return m_Map.count(objID) != 0; }

  // Frees `objID`'s component for reuse and removes it; an absent ID is
  // passed over.
  void Remove(int objID) override {
    auto it = m_Map.find(objID);
    if (it == m_Map.end()) return;
    m_Pool.Free(std::move(it->second));
    m_Map.erase(it);
    MarkChanged();
  }

  // Frees every component, in ascending ID order, and empties the map.
  void RemoveAll() override {
    for (int id : GetListObjID())
      m_Pool.Free(std::move(m_Map.at(id)));
    m_Map.clear();
    MarkChanged();
  }

  // The same array until the map changes; then a new one, so an array a
  // caller holds never changes under it.
  std::shared_ptr<const std::vector<int>> GetArrayObjID() override {
    if (m_IsArrayChanged) {
      auto ids = std::make_shared<std::vector<int>>();
      ids->reserve(m_Map.size());
      for (auto& entry : m_Map)
        ids->push_back(entry.first);
      m_ArrayObjID = std::move(ids);
      m_IsArrayChanged = false;
    }
    return m_ArrayObjID;
  }

  // The IDs in ascending order. Always the same list object, refilled when
  // stale: it changes under a caller that keeps it across a change (walk
  // GetArrayObjID() to change the map meanwhile).
  const std::vector<int>& GetListObjID() {
    if (m_IsListChanged) {
      if (!m_ListObjID) m_ListObjID = std::make_unique<std::vector<int>>();
      m_ListObjID->clear();
      for (auto& entry : m_Map)
        m_ListObjID->push_back(entry.first);
      m_IsListChanged = false;
    }
    return *m_ListObjID;
  }

private:
  void MarkChanged() {
    m_IsArrayChanged = true;
    m_IsListChanged = true;
  }

  std::map<int, std::shared_ptr<T>> m_Map;
  std::shared_ptr<const std::vector<int>> m_ArrayObjID;
  std::unique_ptr<std::vector<int>> m_ListObjID;
  bool m_IsArrayChanged = true;
  bool m_IsListChanged = true;
  ComponentPool<T> m_Pool;
};

} // namespace Vexa

// A last-in-first-out recycler of instances: Get hands back the most recently
// freed one (with whatever state it had) or makes a new one.
#pragma once
#include <memory>
#include <vector>

namespace Vexa {

// Owned by a ComponentMap; T must be default-constructible. Main thread only.
template <class T> class ComponentPool {
public:
  // The most recently freed instance (its state as it was freed), or a new T.
  std::shared_ptr<T> Get() {
    if (m_Pool.empty()) return std::make_shared<T>();
    std::shared_ptr<T> component = std::move(m_Pool.back());
    m_Pool.pop_back();
    return component;
  }

  // Keeps `component` for the next Get. Nothing is reset and double frees
  // are not detected (the same instance would then be handed out twice).
  void Free(std::shared_ptr<T> component) { m_Pool.push_back(std::move(component)); }

private:
  std::vector<std::shared_ptr<T>> m_Pool;
};

} // namespace Vexa

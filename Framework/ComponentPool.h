// A last-in-first-out recycler of instances: Get hands back the most recently
// freed one (with whatever state it had) or makes a new one.
#pragma once
#include <memory>
#include <vector>

namespace Vexa {

template <class T> class ComponentPool {
public:
  std::shared_ptr<T> Get() {
    if (m_Pool.empty()) return std::make_shared<T>();
    std::shared_ptr<T> component = std::move(m_Pool.back());
    m_Pool.pop_back();
    return component;
  }

  // Nothing is reset and double frees are not detected.
  void Free(std::shared_ptr<T> component) { m_Pool.push_back(std::move(component)); }

private:
  std::vector<std::shared_ptr<T>> m_Pool;
};

} // namespace Vexa

// Owns objects in numbered slots and hands out generation-checked handles;
// freed slots are reused last-freed-first, so the same calls always give the
// same handles. Private to the physics world (detail/ is not installed; no
// public header includes it).
#pragma once
#include "Engine/Physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

template <class T, class Tag> class SlotPool {
public:
  using Handle = PhysicsHandle<Tag>;

  Handle Add(std::unique_ptr<T> item) {
    std::uint32_t index;
    if (!m_free.empty()) {
      index = m_free.back();
      m_free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(m_slots.size());
      m_slots.emplace_back();
    }
    m_slots[index].item = std::move(item);
    ++m_count;
    return {index + 1, m_slots[index].generation};
  }

  T* Get(Handle h) const {
    if (h.slot == 0 || h.slot > m_slots.size()) return nullptr;
    const Slot& s = m_slots[h.slot - 1];
    return s.generation == h.generation ? s.item.get() : nullptr;
  }

  // Takes the object out; the slot's old handles go stale.
  std::unique_ptr<T> Remove(Handle h) {
    if (!Get(h)) return nullptr;
    Slot& s = m_slots[h.slot - 1];
    ++s.generation;
    m_free.push_back(h.slot - 1);
    --m_count;
    return std::move(s.item);
  }

  // Handle of the live object in a 0-based slot index (null if empty).
  Handle HandleAt(std::uint32_t index) const {
    if (index >= m_slots.size() || !m_slots[index].item) return {};
    return {index + 1, m_slots[index].generation};
  }

  // Visits live objects in slot order.
  template <class F> void ForEach(F&& f) const {
    for (const Slot& s : m_slots)
      if (s.item) f(*s.item);
  }

  std::size_t Count() const { return m_count; }

private:
  struct Slot {
    std::unique_ptr<T> item;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::size_t m_count = 0;
};

} // namespace Engine

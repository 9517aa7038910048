// Owns objects in numbered slots and hands out generation-checked handles;
// freed slots are reused last-freed-first, so the same calls always give the
// same handles. Objects are visited in the order they were added, whatever
// slots they took, so a step never depends on which slots earlier objects
// freed. Private to the physics world (detail/ is not installed; no public
// header includes it).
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
    if (m_order.size() >= 2 * m_count + 16) Compact();
    m_order.push_back({index, m_slots[index].generation});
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

  // Visits live objects in the order they were added.
  template <class F> void ForEach(F&& f) const {
    for (const Entry& e : m_order)
      if (Live(e)) f(*m_slots[e.index].item);
  }

  std::size_t Count() const { return m_count; }

private:
  struct Slot {
    std::unique_ptr<T> item;
    std::uint32_t generation = 1;
  };
  // A slot as it was when added; stale once the slot's generation moved on.
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };
  bool Live(const Entry& e) const { return m_slots[e.index].generation == e.generation && m_slots[e.index].item; }
  void Compact() {
    std::erase_if(m_order, [this](const Entry& e) { return !Live(e); });
  }

  std::vector<Slot> m_slots;
  std::vector<Entry> m_order; // addition order, with stale entries until compacted
  std::vector<std::uint32_t> m_free;
  std::size_t m_count = 0;
};

} // namespace Engine

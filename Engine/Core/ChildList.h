// The ordered children of a transform: appended at the back and removed from
// anywhere at the cost of the nearer end, so taking the oldest child (a pool
// handing out its first copy) is as cheap as taking the newest.
#pragma once
#include "Engine/Core/ObjectMemory.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

class Transform;

// The ordered children of one transform, cheap to take out at either end.
// Kept by Transform; game code reads children through Transform::GetChild.
// The list holds the children, it does not own them (the world does).
class ChildList {
  using Items = std::vector<Transform*, ObjectMemory::Allocator<Transform*>>;

public:
  // Walks the children first to last; invalidated by push_back and Erase.
  using const_iterator = Items::const_iterator;
  // Walks the children last to first; invalidated the same way.
  using const_reverse_iterator = Items::const_reverse_iterator;

  // The number of children.
  std::size_t size() const { return m_items.size() - m_head; }
  // True when there are none.
  bool empty() const { return size() == 0; }
  // The child at `index`, which must be below size() (not checked).
  Transform* operator[](std::size_t index) const { return m_items[m_head + index]; }
  // The first child.
  const_iterator begin() const { return m_items.begin() + static_cast<std::ptrdiff_t>(m_head); }
  // Past the last child.
  const_iterator end() const { return m_items.end(); }
  // The last child.
  const_reverse_iterator rbegin() const { return m_items.rbegin(); }
  // Before the first child.
  const_reverse_iterator rend() const { return m_items.rend() - static_cast<std::ptrdiff_t>(m_head); }

  // Appends `child` as the last child (the caller keeps it out of any other list).
  void push_back(Transform* child) { m_items.push_back(child); }

  // Position of `child`, looked for from both ends at once; size() when absent.
  std::size_t IndexOf(const Transform* child) const {
    const std::size_t n = size();
    for (std::size_t front = 0, back = n; front < back; ++front) {
      if ((*this)[front] == child) return front;
      if ((*this)[--back] == child) return back;
    }
    return n;
  }

  // Takes `child` out, keeping the order of the others; nothing when absent.
  void Erase(const Transform* child) {
    const std::size_t index = IndexOf(child);
    const std::size_t n = size();
    if (index == n) return;
    if (index + 1 == n) {
      m_items.pop_back();
    } else if (index < n / 2) {
      // Shift the front part up one slot and leave a spent slot at the head.
      auto first = m_items.begin() + static_cast<std::ptrdiff_t>(m_head);
      std::move_backward(first, first + static_cast<std::ptrdiff_t>(index), first + static_cast<std::ptrdiff_t>(index) + 1);
      ++m_head;
    } else {
      m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(m_head + index));
    }
    // Spent slots are dropped once they outnumber the children: amortised constant.
    if (m_head > size()) {
      m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
      m_head = 0;
    }
  }

private:
  Items m_items;
  std::size_t m_head = 0; // m_items[0, m_head) are spent slots
};

} // namespace Engine

// Collision-start bookkeeping: this step's touching pairs against the last's.
#include "Engine/Physics/CollisionTracker.h"

#include <algorithm>

namespace Engine {

namespace {
// The slot fills the high 32 bits, so packed handles sort by slot first and generation second:
// slot 2, generation 1 becomes 0x0000000200000001.
std::uint64_t Packed(BodyHandle h) { return (std::uint64_t{h.slot} << 32) | h.generation; }
} // namespace

CollisionTracker::CollisionTracker() {
  m_now.reserve(64);
  m_before.reserve(64);
  m_starts.reserve(16);
}

void CollisionTracker::BeginStep() { m_now.clear(); }

void CollisionTracker::Touch(BodyHandle a, BodyHandle b, Vec3 point, Vec3 normal) {
  // Ordering by slot gives both orders of a pair one key; the normal flips with the swap so that
  // it still points from b to a.
  if (b.slot < a.slot) {
    std::swap(a, b);
    normal = -normal;
  }
  m_now.push_back({{Packed(a), Packed(b)}, static_cast<std::uint32_t>(m_now.size()), {a, b, point, normal}});
}

void CollisionTracker::EndStep() {
  // std::sort is not stable, so the order of arrival breaks ties and std::unique then keeps the
  // first sighting.
  std::sort(m_now.begin(), m_now.end(), [](const Sighting& x, const Sighting& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  auto last = std::unique(m_now.begin(), m_now.end(),
                          [](const Sighting& x, const Sighting& y) { return x.key == y.key; });
  m_now.erase(last, m_now.end());

  m_starts.clear();
  auto before = m_before.begin();
  // Both lists are sorted by key, so one forward pass finds the new pairs without rewinding.
  for (const Sighting& s : m_now) {
    while (before != m_before.end() && *before < s.key) ++before;
    if (before == m_before.end() || !(*before == s.key)) m_starts.push_back(s.event);
  }
  m_before.clear();
  for (const Sighting& s : m_now) m_before.push_back(s.key);
}

} // namespace Engine

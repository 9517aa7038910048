// Turns the pairs of bodies touching during each step into collision-start
// events: a pair starts when it touches in this step but did not in the one
// before, so a resting contact reports once and every new bounce again.
#pragma once
#include "Engine/Physics/PhysicsTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class CollisionTracker {
public:
  CollisionTracker();
  void BeginStep();
  // A touching pair seen during the step, in either order; the first sighting
  // of a pair gives the event its point and normal (normal from b to a).
  void Touch(BodyHandle a, BodyHandle b, Vec3 point, Vec3 normal);
  // Sorts out this step's starts, in the order of the pairs' handles.
  void EndStep();
  std::span<const CollisionEvent> Starts() const { return m_starts; }

private:
  struct Key {
    std::uint64_t a, b;
    auto operator<=>(const Key&) const = default;
  };
  struct Sighting {
    Key key;
    std::uint32_t order;
    CollisionEvent event;
  };
  std::vector<Sighting> m_now;
  std::vector<Key> m_before;
  std::vector<CollisionEvent> m_starts;
};

} // namespace Engine

// A half-line in world space: where it starts and the unit direction it runs
// along (camera press rays, physics ray casts).
#pragma once
#include "Engine/Math/Vector.h"

namespace Engine {

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};

  constexpr Ray() = default;
  // The direction is normalised; a zero direction stays zero.
  Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(Normalized(direction_)) {}

  constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine

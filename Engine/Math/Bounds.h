// Axis-aligned boxes: a centre and half the size along each axis.
#pragma once
#include "Engine/Math/Vector.h"

#include <algorithm>

namespace Engine {

struct Bounds {
  Vec3 center;
  Vec3 extents; // half the size; never negative

  constexpr Bounds() = default;
  // The box of `size` around `center` (a negative size component counts as its magnitude).
  constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(Abs(size) * 0.5f) {}
  // The box with these two opposite corners, in any order.
  static constexpr Bounds FromMinMax(Vec3 a, Vec3 b) { return Bounds((a + b) * 0.5f, b - a); }

  constexpr Vec3 size() const { return extents * 2.0f; }
  constexpr Vec3 min() const { return center - extents; }
  constexpr Vec3 max() const { return center + extents; }
  // Inside or on the surface.
  constexpr bool Contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool operator==(const Bounds&) const = default;

private:
  static constexpr Vec3 Abs(Vec3 v) {
    return {std::max(v.x, -v.x), std::max(v.y, -v.y), std::max(v.z, -v.z)};
  }
};

} // namespace Engine

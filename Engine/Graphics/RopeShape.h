// What makes an object draw as a rope: a component implementing this next to
// a mesh renderer has the renderer draw a smooth tube through the points, in
// the renderer's material colour, instead of its primitive.
#pragma once
#include "Engine/Math/Vector.h"

#include <span>

namespace Engine {

class RopeShape {
public:
  virtual ~RopeShape() = default;
  // World-space points along the rope, first anchor to last.
  virtual std::span<const Vec3> RopePoints() const = 0;
  virtual float RopeRadius() const = 0;
};

} // namespace Engine

// Builds the collision shape of one body from its colliders and checks them:
// sizes finite and positive, planes only alone on static bodies. Private to
// the physics world (detail/ is not installed; no public header includes it).
#pragma once
#include "Engine/Physics/PhysicsTypes.h"

#include <memory>
#include <vector>

class btCollisionShape;

namespace Engine {

// The shape of one body. Moving bodies whose colliders are offset or several
// get a compound centred on their centre of mass; `comPosition/comRotation`
// place that frame in the body's own frame (identity otherwise).
struct BodyShape {
  BodyShape();
  ~BodyShape();
  BodyShape(BodyShape&&) noexcept;
  BodyShape& operator=(BodyShape&&) noexcept;

  std::unique_ptr<btCollisionShape> root;
  std::vector<std::unique_ptr<btCollisionShape>> parts; // children of a compound root
  std::vector<Collider> colliders;                       // what the parts were made from
  Vec3 comPosition;
  Quat comRotation;
  Vec3 localInertia;        // principal moments for the body's mass
  float smallestHalfExtent = 0; // of the bounding box, for continuous collision
};

// Throws std::invalid_argument with a readable reason on bad colliders.
BodyShape BuildBodyShape(const std::vector<Collider>& colliders, BodyType type, float mass);

} // namespace Engine

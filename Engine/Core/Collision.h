// What a collision-start callback receives.
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class GameObject;

// Handed to Component::OnCollisionEnter, for the call only (copy what is kept).
struct Collision {
  Ref<GameObject> other;  // the object touched
  Vec3 point{};           // a contact point in world space
  Vec3 normal{};          // contact normal, pointing towards this object
  // Not measured yet: always zero. Read the objects' Rigidbody::velocity()
  // (world units per second) for the speed of an impact.
  Vec3 relativeVelocity{};
};

} // namespace Engine

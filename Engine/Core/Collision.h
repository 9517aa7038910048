// What a collision-start callback receives.
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class GameObject;

struct Collision {
  Ref<GameObject> other;  // the object touched
  Vec3 point{};           // a contact point in world space
  Vec3 normal{};          // contact normal, pointing towards this object
  Vec3 relativeVelocity{};
};

} // namespace Engine

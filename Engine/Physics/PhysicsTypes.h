// The plain records a PhysicsWorld takes and gives back: handles to bodies and
// ropes, collider shapes, body descriptions, world settings, ray hits and
// collision-start events. No physics-library type appears here.
#pragma once
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Names an object owned by a PhysicsWorld: a 1-based slot (0 = null) and the
// slot's generation, so a handle to a destroyed object never reaches the
// object that later reuses its slot.
template <class Tag> struct PhysicsHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return slot != 0; }
  bool operator==(const PhysicsHandle&) const = default;
};
using BodyHandle = PhysicsHandle<struct BodyTag>;
using RopeHandle = PhysicsHandle<struct RopeTag>;

constexpr int kPhysicsLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class ColliderType { Box, Sphere, Capsule, Cylinder, Plane };

// One collider of a body, placed in the body's local frame. Capsules and
// cylinders stand along the local Y axis; a plane is infinite, faces local +Y
// through `center`, and may only be the single collider of a static body.
struct Collider {
  ColliderType type = ColliderType::Box;
  Vec3 size{1, 1, 1};  // box: full edge lengths
  float radius = 0.5f; // sphere, capsule, cylinder
  float height = 2.0f; // capsule (end to end, caps included), cylinder
  Vec3 center;
  Quat rotation;

  static Collider Box(Vec3 size, Vec3 center = {}, Quat rotation = {}) {
    return {ColliderType::Box, size, 0, 0, center, rotation};
  }
  static Collider Sphere(float radius, Vec3 center = {}) {
    return {ColliderType::Sphere, {}, radius, 0, center, {}};
  }
  static Collider Capsule(float radius, float height, Vec3 center = {}, Quat rotation = {}) {
    return {ColliderType::Capsule, {}, radius, height, center, rotation};
  }
  static Collider Cylinder(float radius, float height, Vec3 center = {}, Quat rotation = {}) {
    return {ColliderType::Cylinder, {}, radius, height, center, rotation};
  }
  static Collider Plane(Vec3 center = {}, Quat rotation = {}) {
    return {ColliderType::Plane, {}, 0, 0, center, rotation};
  }
};

// Static bodies never move by themselves; kinematic ones are moved only by
// their owner and push dynamic ones; dynamic ones are simulated.
enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f; // kg; used by dynamic bodies and by kinematic ones once released
  std::vector<Collider> colliders;
  Vec3 position;
  Quat rotation;
  Vec3 linearVelocity;
  Vec3 angularVelocity; // radians per second
  float friction = 0.6f;
  float bounciness = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  int layer = 0; // 0..31
  bool continuousCollision = false;
  void* userData = nullptr;
};

struct WorldSettings {
  Vec3 gravity{0, -9.81f, 0};
  int substeps = 10; // simulation steps per Step call
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  BodyHandle body;
  float distance = 0;
};

// Two bodies that began touching during the last Step; `a` has the lower
// slot. `normal` points from b towards a (towards a's object).
struct CollisionEvent {
  BodyHandle a;
  BodyHandle b;
  Vec3 point;
  Vec3 normal;
};

} // namespace Engine

// Couples the physics world with the scene: builds bodies from Rigidbody and
// collider components, moves kinematic and static bodies to their transforms,
// feeds rope anchors, steps the world in the loop's fixed step, writes dynamic
// bodies back to their transforms and delivers collision starts to the
// components of both objects. One system is current at a time.
#pragma once
#include "Engine/Core/Collision.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class Rigidbody;
class RopeComponent;

struct SceneRaycastHit {
  Vec3 point{};
  Vec3 normal{};
  float distance = 0.0f;
  Ref<GameObject> gameObject; // the body's object (the Rigidbody's, or the collider's)
};

class PhysicsSystem final : public EngineSystem {
public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  static PhysicsSystem* Current();

  PhysicsWorld& world() { return *m_world; }
  void FixedStep(float fixedDelta) override;

  // Builds, rebuilds and moves bodies to match the scene now (also done before
  // every step and every ray cast).
  void Sync();
  bool Raycast(Vec3 origin, Vec3 direction, SceneRaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = kAllLayers);

  // Called by the components.
  void MarkDirty(GameObject& object);
  // The colliders under `object`'s body moved within it (a child's transform
  // changed): they are placed anew in the body, in place when the body allows
  // it, else the body is rebuilt at the next sync.
  void MoveColliders(GameObject& object);
  void AddRope(RopeComponent& rope);
  void RemoveRope(RopeComponent& rope);

private:
  struct BodyRecord {
    Ref<GameObject> owner;
    Ref<Rigidbody> rigidbody; // empty for a static body, or once the component is destroyed
    BodyHandle body{};
    Vec3 lastPosition{};
    Quat lastRotation{};
  };

  void Rebuild(GameObject& key);
  void RemoveBody(GameObject& key);
  BodyRecord* Find(const GameObject& key);
  void PushPoses();
  void PullPoses();
  void FeedRopes();
  void DeliverCollisions();

  std::unique_ptr<PhysicsWorld> m_world;
  std::vector<BodyRecord> m_bodies;
  std::vector<Ref<GameObject>> m_dirty;
  std::vector<Ref<RopeComponent>> m_ropes;
  std::vector<CollisionEvent> m_events; // copy of the step's starts, reused
  std::vector<Collider> m_placed;       // scratch of MoveColliders
  PhysicsSystem* m_previous = nullptr;
};

// The scene's ray cast, as game code calls it.
namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, SceneRaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), std::uint32_t layerMask = kAllLayers);
}

} // namespace Engine

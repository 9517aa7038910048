// A physics world: rigid bodies with colliders, layers and a layer collision
// matrix, ray casts, ropes coupled both ways with the bodies, and the
// collision-start events of each fixed step. Bodies and ropes are named by
// handles; a stale handle is reported and ignored. Deterministic: the same
// calls give bit-identical results. The public headers of the module sit in
// Engine/Physics/; what only its .cpp files use (the rope solver, the Bullet
// conversions, the collider shapes, the slot pool, the segment contacts, the
// value checks) sits in detail/, which is not installed.
#pragma once
#include "Engine/Physics/PhysicsRecording.h"
#include "Engine/Physics/PhysicsTypes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>

namespace Engine {

class PhysicsWorld {
public:
  explicit PhysicsWorld(const WorldSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- bodies ---------------------------------------------------------------
  // Throws std::invalid_argument for a layer outside 0..31, a moving body
  // without a positive mass, non-finite values or bad colliders.
  BodyHandle CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyHandle body); // a stale or null handle is ignored
  bool IsValid(BodyHandle body) const;
  std::size_t BodyCount() const;

  // Position and rotation of the body's own frame (where its colliders are
  // placed from), not of its centre of mass. Setting them teleports the body.
  Vec3 GetPosition(BodyHandle body) const;
  Quat GetRotation(BodyHandle body) const;
  void SetPosition(BodyHandle body, Vec3 position);
  void SetRotation(BodyHandle body, Quat rotation);
  // Velocities of the centre of mass; angular in radians per second. Only
  // dynamic bodies take new velocities (others ignore them, without a log).
  Vec3 GetLinearVelocity(BodyHandle body) const;
  Vec3 GetAngularVelocity(BodyHandle body) const;
  void SetLinearVelocity(BodyHandle body, Vec3 velocity);
  void SetAngularVelocity(BodyHandle body, Vec3 velocity);

  BodyType GetType(BodyHandle body) const;
  bool IsKinematic(BodyHandle body) const;
  // Freezes a moving body (kinematic, still) or releases it (dynamic again,
  // at rest). A static body cannot change and logs an error.
  void SetKinematic(BodyHandle body, bool kinematic);
  // Moves the colliders of a static or kinematic compound body to new places
  // in its frame, in place: nothing is allocated. False, with nothing
  // changed, when the list differs from the body's colliders in anything but
  // their places (count, kinds, sizes), or the body is dynamic or not a
  // compound; the caller then builds the body anew.
  bool MoveColliders(BodyHandle body, std::span<const Collider> placed);
  int GetLayer(BodyHandle body) const;
  void SetLayer(BodyHandle body, int layer); // 0..31, else an error line
  void* GetUserData(BodyHandle body) const;
  void SetUserData(BodyHandle body, void* data);

  // --- layers ---------------------------------------------------------------
  // Whether bodies on layers a and b collide (all do at first).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // Closest hit of a ray against bodies on the layers in `layerMask`; rays
  // starting inside a collider do not hit it. A zero direction never hits.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers) const;

  // --- ropes ----------------------------------------------------------------
  // Throws std::invalid_argument for bad settings (see Rope). A static or
  // kinematic body that an anchor lies in or against does not push the rope's
  // end segment there (it could never leave). A rope that a substep leaves
  // not finite is laid straight between its anchors, with one warning line.
  RopeHandle CreateRope(const RopeDesc& desc);
  void DestroyRope(RopeHandle rope);
  Rope* GetRope(RopeHandle rope); // null for a stale handle
  const Rope* GetRope(RopeHandle rope) const;
  std::size_t RopeCount() const;

  // --- stepping ---------------------------------------------------------------
  // Advances by fixedDt in Substeps() equal substeps; then CollisionStarts
  // lists the pairs that began touching (static or kinematic pairs never do,
  // contacts with ropes are not reported). A world with neither a dynamic
  // body nor a rope cannot move by itself: its steps take no substeps. A
  // non-positive dt is ignored.
  void Step(float fixedDt);
  std::span<const CollisionEvent> CollisionStarts() const;

  Vec3 GetGravity() const;
  void SetGravity(Vec3 gravity);
  int Substeps() const;
  void SetSubsteps(int substeps); // clamped to 1..100

  // --- recording ------------------------------------------------------------
  // From now on every call that changes the world (and takes effect) is
  // noted, its ropes' own calls included, into `reuse`'s buffers, emptied
  // first. Only a world not used yet (no body, rope or step so far) records,
  // so that a replay into a fresh world starts from the same state; any
  // other throws std::logic_error.
  void StartRecording(PhysicsRecording reuse = {});
  bool IsRecording() const;
  // Ends the recording and hands its log over (empty if none was on).
  PhysicsRecording StopRecording();

private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

} // namespace Engine

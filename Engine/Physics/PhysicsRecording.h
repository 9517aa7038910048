// A log of every call that changed a physics world, in the order they came:
// bodies and ropes made (with their whole descriptions) and destroyed, poses,
// velocities, kinematic switches, collider moves, layers, gravity, rope
// anchors and lengths, and each step with its delta. Plain records in a few
// flat buffers: once they have grown (or were reserved), noting a call
// allocates nothing. A world records while PhysicsWorld::StartRecording is on;
// PhysicsReplay plays a log into a fresh world.
#pragma once
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Physics/Rope.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

enum class PhysicsCallKind : std::uint8_t {
  CreateBody,         // index: the description in `bodies`
  DestroyBody,
  SetPosition,        // values 0-2
  SetRotation,        // values 0-3 (x, y, z, w)
  SetLinearVelocity,  // values 0-2
  SetAngularVelocity, // values 0-2
  SetKinematic,       // index: 1 kinematic, 0 dynamic
  MoveColliders,      // index, count: the placed colliders in `colliders`
  SetLayer,           // index: the layer
  SetLayerCollision,  // index, count: the layers; values 0: 1 collide, 0 not
  SetGravity,         // values 0-2
  SetSubsteps,        // index: the substeps
  CreateRope,         // index: the description in `ropes`
  DestroyRope,
  SetRopeAnchors,     // values 0-2 start, 3-5 end
  ResetRopeToAnchors,
  ChangeRopeLength,   // values 0: the length asked for
  Step,               // values 0: the delta
};

// One call: the body or rope it names (its handle in the recorded world) and
// its arguments, laid out as the kind's comment says.
struct PhysicsCall {
  PhysicsCallKind kind = PhysicsCallKind::Step;
  std::uint32_t slot = 0; // with `generation`: the recorded handle
  std::uint32_t generation = 0;
  std::uint32_t index = 0;
  std::uint32_t count = 0;
  float values[6]{};

  BodyHandle Body() const { return {slot, generation}; }
  RopeHandle RopeOf() const { return {slot, generation}; }
  Vec3 First() const { return {values[0], values[1], values[2]}; }
  Vec3 Second() const { return {values[3], values[4], values[5]}; }
  Quat Rotation() const { return {values[0], values[1], values[2], values[3]}; }

  PhysicsCall& WithIndex(std::uint32_t i, std::uint32_t n = 0) {
    index = i;
    count = n;
    return *this;
  }
  PhysicsCall& WithValues(Vec3 first, Vec3 second = {}) {
    values[0] = first.x, values[1] = first.y, values[2] = first.z;
    values[3] = second.x, values[4] = second.y, values[5] = second.z;
    return *this;
  }
  PhysicsCall& WithValues(Quat q) {
    values[0] = q.x, values[1] = q.y, values[2] = q.z, values[3] = q.w;
    return *this;
  }
  PhysicsCall& WithValue(float v) {
    values[0] = v;
    return *this;
  }
};

// A body's description as made, its colliders in the recording's list.
struct RecordedBody {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;
  std::uint32_t firstCollider = 0;
  std::uint32_t colliderCount = 0;
  Vec3 position;
  Quat rotation;
  Vec3 linearVelocity;
  Vec3 angularVelocity;
  float friction = 0.6f;
  float bounciness = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  int layer = 0;
  bool continuousCollision = false;
};

struct PhysicsRecording {
  // The world as it stood when recording began (it had not yet been used).
  WorldSettings settings;
  std::uint32_t layerMasks[kPhysicsLayerCount]{};

  std::vector<PhysicsCall> calls;
  std::vector<RecordedBody> bodies;
  std::vector<Collider> colliders;
  std::vector<RopeDesc> ropes;

  // Empties the log, keeping its buffers.
  void Clear();
  void Reserve(std::size_t calls, std::size_t bodies, std::size_t colliders, std::size_t ropes);
  std::size_t Steps() const;
  double SimulatedSeconds() const; // the sum of the steps' deltas

  // Noting calls, as the world and its ropes do: a call on `target` (null
  // for the world's own), its arguments filled in by the caller.
  template <class Tag> PhysicsCall& Note(PhysicsCallKind kind, PhysicsHandle<Tag> target) {
    PhysicsCall& call = calls.emplace_back();
    call.kind = kind;
    call.slot = target.slot;
    call.generation = target.generation;
    return call;
  }
  PhysicsCall& Note(PhysicsCallKind kind) { return Note(kind, BodyHandle{}); }
  void NoteCreateBody(BodyHandle made, const BodyDesc& desc);
  void NoteMoveColliders(BodyHandle body, std::span<const Collider> placed);
  void NoteCreateRope(RopeHandle made, const RopeDesc& desc);
};

} // namespace Engine

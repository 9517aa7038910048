// The recording's buffers and the calls that carry a description.
#include "Engine/Physics/PhysicsRecording.h"

namespace Engine {

// Leaves `settings` and `layerMasks` as they are; only the four lists are emptied.
void PhysicsRecording::Clear() {
  calls.clear();
  bodies.clear();
  colliders.clear();
  ropes.clear();
}

void PhysicsRecording::Reserve(std::size_t callCount, std::size_t bodyCount, std::size_t colliderCount,
                               std::size_t ropeCount) {
  calls.reserve(callCount);
  bodies.reserve(bodyCount);
  colliders.reserve(colliderCount);
  ropes.reserve(ropeCount);
}

std::size_t PhysicsRecording::Steps() const {
  std::size_t steps = 0;
  for (const PhysicsCall& c : calls) steps += c.kind == PhysicsCallKind::Step;
  return steps;
}

double PhysicsRecording::SimulatedSeconds() const {
  // Summed as a double, since adding many small float deltas in single precision would drift over
  // a long log.
  double seconds = 0;
  for (const PhysicsCall& c : calls)
    if (c.kind == PhysicsCallKind::Step) seconds += c.values[0];
  return seconds;
}

// Splits the description: fixed-size fields go into a RecordedBody, the colliders into the shared
// list. The userData pointer is not recorded, so a replayed body has none from the log.
void PhysicsRecording::NoteCreateBody(BodyHandle made, const BodyDesc& d) {
  RecordedBody& b = bodies.emplace_back();
  b.type = d.type;
  b.mass = d.mass;
  // Must be taken before the insert below, while the size is still the index of the first new
  // collider. With 5 colliders logged, a body with 2 gets firstCollider 5 and colliderCount 2.
  b.firstCollider = static_cast<std::uint32_t>(colliders.size());
  b.colliderCount = static_cast<std::uint32_t>(d.colliders.size());
  b.position = d.position;
  b.rotation = d.rotation;
  b.linearVelocity = d.linearVelocity;
  b.angularVelocity = d.angularVelocity;
  b.friction = d.friction;
  b.bounciness = d.bounciness;
  b.linearDamping = d.linearDamping;
  b.angularDamping = d.angularDamping;
  b.layer = d.layer;
  b.continuousCollision = d.continuousCollision;
  colliders.insert(colliders.end(), d.colliders.begin(), d.colliders.end());
  Note(PhysicsCallKind::CreateBody, made).WithIndex(static_cast<std::uint32_t>(bodies.size() - 1));
}

void PhysicsRecording::NoteMoveColliders(BodyHandle body, std::span<const Collider> placed) {
  // Taken before the insert for the same reason; the call itself carries the range, as no
  // RecordedBody is written for a move.
  const auto first = static_cast<std::uint32_t>(colliders.size());
  colliders.insert(colliders.end(), placed.begin(), placed.end());
  Note(PhysicsCallKind::MoveColliders, body).WithIndex(first, static_cast<std::uint32_t>(placed.size()));
}

void PhysicsRecording::NoteCreateRope(RopeHandle made, const RopeDesc& desc) {
  ropes.push_back(desc);
  // The description was just appended, so its index is the size minus one.
  Note(PhysicsCallKind::CreateRope, made).WithIndex(static_cast<std::uint32_t>(ropes.size() - 1));
}

} // namespace Engine

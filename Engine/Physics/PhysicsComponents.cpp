// Rigidbody, collider and rope components: they tell the physics system what
// changed and forward their run-time calls to the simulated objects.
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RopeComponent.h"

namespace Engine {

namespace {
// Marks the object and all its descendants, because a collider belongs to the nearest active
// Rigidbody at or above it. Switching one Rigidbody on or off can therefore move colliders far
// below it from one body to another.
void MarkSubtree(GameObject& go) {
  if (auto* system = PhysicsSystem::Current()) {
    system->MarkDirty(go);
    for (int i = 0; i < go.transform().childCount(); ++i) MarkSubtree(go.transform().GetChild(i).gameObject());
  }
}
// Returns the world only when there is a current system and the handle names a live body in it.
// Null tells the callers to use the values stored in the component.
PhysicsWorld* WorldWithBody(BodyHandle body) {
  auto* system = PhysicsSystem::Current();
  return system && body && system->world().IsValid(body) ? &system->world() : nullptr;
}
} // namespace

void ColliderComponent::OnEnable() {
  // Marking is enough: the next Sync finds which body the collider belongs to and rebuilds that
  // one.
  if (auto* system = PhysicsSystem::Current()) system->MarkDirty(gameObject());
}
void ColliderComponent::OnDisable() {
  if (auto* system = PhysicsSystem::Current()) system->MarkDirty(gameObject());
}

void Rigidbody::OnEnable() { MarkSubtree(gameObject()); }
void Rigidbody::OnDisable() { MarkSubtree(gameObject()); }

void Rigidbody::SetKinematic(bool kinematic) {
  // Stored even when no body exists, since PhysicsSystem::Rebuild picks the body type from it.
  m_kinematic = kinematic;
  if (auto* world = WorldWithBody(m_body)) world->SetKinematic(m_body, kinematic);
}

Vec3 Rigidbody::velocity() const {
  auto* world = WorldWithBody(m_body);
  // A live body is the authority on its velocity; m_velocity can be older, as it changes only in
  // SetVelocity and when a rebuild saves it.
  return world ? world->GetLinearVelocity(m_body) : m_velocity;
}
void Rigidbody::SetVelocity(Vec3 v) {
  // Kept in the component as well, so a velocity set before the body exists becomes its starting
  // velocity.
  m_velocity = v;
  if (auto* world = WorldWithBody(m_body)) world->SetLinearVelocity(m_body, v);
}
Vec3 Rigidbody::angularVelocity() const {
  auto* world = WorldWithBody(m_body);
  return world ? world->GetAngularVelocity(m_body) : m_angularVelocity;
}
void Rigidbody::SetAngularVelocity(Vec3 v) {
  m_angularVelocity = v;
  if (auto* world = WorldWithBody(m_body)) world->SetAngularVelocity(m_body, v);
}

Rope* RopeComponent::SimulatedRope() const {
  auto* system = PhysicsSystem::Current();
  return system && m_rope ? system->world().GetRope(m_rope) : nullptr;
}

float RopeComponent::RecalculateRestLength() {
  if (!startAnchor || !endAnchor) return RestLength();
  if (Rope* rope = SimulatedRope()) {
    rope->SetAnchors(startAnchor->position(), endAnchor->position()); // the anchors as they are now
    return rope->RecalculateRestLength();
  }
  // Without a simulated rope the length is worked out here and kept for the rope's creation.
  // Anchors 4 apart with a pretension of 0.1 give 4 * 0.9 = 3.6, and a result below kMinLength is
  // raised to it.
  m_pendingRestLength = std::max(Rope::kMinLength, Length(endAnchor->position() - startAnchor->position()) *
                                                       (1.0f - settings.pretension));
  return m_pendingRestLength;
}

float RopeComponent::RestLength() const {
  if (Rope* rope = SimulatedRope()) return rope->RestLength();
  return m_pendingRestLength;
}

float RopeComponent::CurrentLength() const {
  Rope* rope = SimulatedRope();
  return rope ? rope->CurrentLength() : 0.0f;
}

std::span<const Vec3> RopeComponent::Points() const {
  Rope* rope = SimulatedRope();
  return rope ? rope->Particles() : std::span<const Vec3>();
}

void RopeComponent::OnEnable() {
  // Only enlists the component; the simulated rope is made in the next FixedStep in which both
  // anchors are set.
  if (auto* system = PhysicsSystem::Current()) system->AddRope(*this);
}
void RopeComponent::OnDisable() {
  if (auto* system = PhysicsSystem::Current()) system->RemoveRope(*this);
}
void RopeComponent::RemapReferences(const CloneMap& map) {
  map.Remap(startAnchor);
  map.Remap(endAnchor);
  // A copied handle would name the original's rope, and disabling the copy would destroy it.
  // Cleared, the copy gets a rope of its own.
  m_rope = {};
}

void RopeCursor::ChangeLength(float length) {
  if (!rope && GetGameObject()) rope = gameObject().GetComponent<RopeComponent>();
  if (!rope) return;
  // Before the rope is simulated, the clamped length waits in m_pendingRestLength, which becomes
  // the restLength of the rope made later.
  if (Rope* simulated = rope->SimulatedRope()) simulated->ChangeLength(length);
  else rope->m_pendingRestLength = std::clamp(length, Rope::kMinLength, Rope::kMaxLength);
}

} // namespace Engine

// Rigidbody: makes its object (with the colliders on it and below it) a
// simulated body. Kinematic bodies follow their transform and push others;
// dynamic ones are moved by the simulation, which writes their transform.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace Engine {

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool continuousCollision = false;

  bool isKinematic() const { return m_kinematic; }
  void SetKinematic(bool kinematic);
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap&) override { m_body = {}; }

  // Set by the physics system while the body exists.
  BodyHandle Body() const { return m_body; }

private:
  friend class PhysicsSystem;
  bool m_kinematic = false;
  Vec3 m_velocity{};
  Vec3 m_angularVelocity{};
  BodyHandle m_body{};
};

} // namespace Engine

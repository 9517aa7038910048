// Runs the ropes' substeps and couples them both ways with the rigid bodies:
// segments near a body are tested against its shape, contact corrections are
// shared between body and particles, and the body's new pose and velocity go
// back to the rigid-body simulation. Private to the physics world (detail/ is
// not installed; no public header includes it).
#pragma once
#include "Engine/Math/Vector.h"

#include <memory>
#include <span>

class btCollisionShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace Engine {

class Rope;

class RopeSolver {
public:
  RopeSolver();
  ~RopeSolver();
  RopeSolver(const RopeSolver&) = delete;
  RopeSolver& operator=(const RopeSolver&) = delete;

  // One substep of length h for every rope against every body, after the
  // bodies' own substep. anchorT: how far through the step this substep ends.
  void Substep(std::span<Rope* const> ropes, std::span<btRigidBody* const> bodies, Vec3 gravity, float h,
               float anchorT);
  // The anchors reached their targets.
  static void EndStep(std::span<Rope* const> ropes);

  struct Contact;
  struct BodyState;
  struct EndCarry;

private:
  struct Scratch;

  void Detect(Rope& rope, std::span<btRigidBody* const> bodies, float h);
  void DetectShape(Rope& rope, int state, const btCollisionShape& shape, const btTransform& where, float h);
  void AddContact(Rope& rope, int state, std::size_t segment, float t, const btVector3& bodyPoint,
                  const btVector3& normal, float h);
  int StateOf(std::size_t index, btRigidBody* body);
  // Dynamic: the contact's body is moved by the solve.
  template <bool Dynamic> void SolvePosition(Contact& c, EndCarry& carry);
  template <bool Dynamic> void SolveVelocity(Contact& c, float h, EndCarry& carry);

  std::unique_ptr<Scratch> m;
};

} // namespace Engine

// A simulated rope between two anchor points: a chain of particles whose end
// particles follow the anchors, with rest length, length cursor and the
// particle steps the physics world runs every substep (it couples the rope
// with the rigid bodies).
#pragma once
#include "Engine/Math/Vector.h"
#include "Engine/Physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct PhysicsRecording;

struct RopeDesc {
  Vec3 start;
  Vec3 end;
  float restLength = -1;        // metres; negative: the anchor distance
  float spacing = 0.10f;        // particle spacing, metres
  float radius = 0.025f;        // thickness for collisions, metres
  float massPerMetre = 1.0f;    // kg/m
  float stiffness = 10000.0f;   // stretch stiffness EA, newtons
  float stretchDamping = 0.1f;  // seconds: damping of stretching relative to stiffness
  float sideStiffness = 1000.0f; // N/m per metre, towards the vertical plane through the anchors
  float damping = 0.5f;         // 1/s, of particle velocity
  float friction = 0.6f;        // against bodies while held
  float dynamicFriction = 0.5f; // against bodies while sliding
  float contactMargin = 0.01f;  // metres: how near a body must be to be tested closely
  float pretension = 0.0f;      // fraction: RecalculateRestLength gives distance * (1 - pretension)
  std::uint32_t collisionMask = kAllLayers; // body layers the rope collides with
};

class Rope {
public:
  static constexpr float kMinLength = 0.001f;
  static constexpr float kMaxLength = 200.0f;

  // Lays the rope straight from start to end. Throws std::invalid_argument
  // for settings that are not finite and positive.
  explicit Rope(const RopeDesc& desc);

  // Where the ends go during the next step (they move there smoothly).
  void SetAnchors(Vec3 start, Vec3 end);
  Vec3 StartAnchor() const { return m_anchorTo[0]; }
  Vec3 EndAnchor() const { return m_anchorTo[1]; }
  // Lays the rope straight and still between the anchors, for a rope that
  // jumps to a new place (e.g. reused from a pool) instead of swinging there.
  void ResetToAnchors();

  // Sum of the segments' rest lengths.
  float RestLength() const { return m_restTotal; }
  // Sets the rest length from the geometry: the distance between the anchors
  // (shortened by the pretension), applied through the cursor. Returns it.
  float RecalculateRestLength();
  // The cursor at the end anchor: grows or shrinks the last segment, adding a
  // particle when it passes 1.5 spacings and removing one below 0.5 spacing.
  // The particles are laid out again along the rope's current curve, so the
  // change spreads over the whole rope, and the ripples it stirs up are damped
  // for a moment. Lengths are clamped to [kMinLength, kMaxLength]; a negative
  // or non-finite length is refused with an error line.
  void ChangeLength(float length);

  // Length along the particles as they are now.
  float CurrentLength() const;
  std::span<const Vec3> Particles() const { return m_x; }
  std::span<const float> SegmentRestLengths() const { return m_rest; }
  const RopeDesc& Settings() const { return m_desc; }
  // Largest amount by which a segment is longer than its rest length.
  float MaxStretch() const;

private:
  friend class RopeSolver;
  friend class PhysicsWorld;
  friend class StretchSweep;

  std::size_t Count() const { return m_x.size(); }
  float SumOfRest() const;
  void UpdateMasses();
  // The lanes below for the rope's particles and segments, given how many
  // segments there were (their directions are kept).
  void ResizeScratch(std::size_t segmentsBefore);
  void InsertBeforeEnd(float restToNew);
  void RemoveBeforeEnd();
  void StretchShape(float restFrom);
  // Lays the rope straight and still between the anchors' targets.
  void LayStraight();

  // One substep, in the order the solver calls them. From BuildStretchRows
  // to UpdateVelocities the particles are worked on in the lanes below.
  void Predict(float h, Vec3 gravity, float anchorT);
  // The least and greatest coordinates of the particles.
  void Bounds(Vec3& lo, Vec3& hi) const;
  // The stretch constraints as one tridiagonal system over the segments:
  // the rows go into the lanes, StretchSweep solves the ropes' systems
  // together into kLambda, and ApplyStretch moves the particles.
  void BuildStretchRows(float h);
  // Also catches a rope that is not finite (anchors so far apart that their
  // distance overflows, say): it is laid straight, with one warning until a
  // substep finds it whole again.
  void ApplyStretch();
  void SolveSideways(float h);
  // Positions back from the lanes, and velocities from the position change.
  void UpdateVelocities(float h);
  void EndStep();

  RopeDesc m_desc;
  // Set by the world while it records: where this rope's own calls are noted.
  PhysicsRecording* m_recording = nullptr;
  RopeHandle m_handle{};
  Vec3 m_anchorFrom[2];
  Vec3 m_anchorTo[2];
  std::vector<Vec3> m_x, m_prev, m_v;
  std::vector<float> m_invMass;
  std::vector<float> m_rest; // one per segment
  float m_restTotal = 0;     // their sum, kept with them
  // A length change plays out over the next step, spread over the whole
  // rope: every segment's rest scales from where the rope's length stood when
  // the step began.
  float m_lengthFrom = 0;
  float m_stepT = 0;
  float m_restScale = 1, m_restScaleBefore = 1; // this substep's and the previous one's
  // The shape before a length change, for laying the particles out again on it.
  std::vector<Vec3> m_oldX, m_oldV;
  std::vector<float> m_oldRest;
  // Seconds left of the ripple damping that follows a length change.
  float m_calmingLeft = 0;
  // The rope was found not finite and that was warned of; cleared by the
  // next substep that finds it whole.
  bool m_brokenWarned = false;
  // The stretch and sideways solve work on one float array per quantity and
  // coordinate (four particles or segments at a time, see detail/Lanes.h),
  // padded past the rope's end: positions and their values at the
  // substep's start; segment directions (a segment too short for one keeps
  // its last); rest lengths and inverse masses (zero past the end); the
  // sideways pull's denominators, for substeps of m_sideStep; the rows of
  // the stretch system (diagonal, upper band, right-hand side) and their
  // multipliers.
  enum LaneArray : std::size_t {
    kX, kY, kZ, kPrevX, kPrevY, kPrevZ, kDirX, kDirY, kDirZ,
    kRest, kInvMass, kSideDenominator, kDiag, kUpper, kRhs, kLambda, kLaneArrays
  };
  float* Lane(LaneArray which) { return m_lanes[which].data(); }
  const float* Lane(LaneArray which) const { return m_lanes[which].data(); }
  std::array<std::vector<float>, kLaneArrays> m_lanes;
  float m_sideStep = 0;
};

} // namespace Engine

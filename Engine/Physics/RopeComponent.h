// Scene ropes: a simulated rope between two anchor transforms, and the rope
// cursor that changes its length at run time. The physics system moves the
// rope's ends to the anchors every fixed step.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rope.h"

#include <span>

namespace Engine {

class RopeComponent final : public ComponentOf<RopeComponent> {
public:
  Ref<Transform> startAnchor;
  Ref<Transform> endAnchor;
  RopeDesc settings; // start, end and rest length come from the anchors

  // Sets the rest length from the anchors' current distance and returns it.
  float RecalculateRestLength();
  float RestLength() const;
  float CurrentLength() const;
  // The rope's simulated points, start to end (empty while it has no rope).
  std::span<const Vec3> Points() const;
  Rope* SimulatedRope() const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

private:
  friend class PhysicsSystem;
  friend class RopeCursor;
  RopeHandle m_rope{};
  float m_pendingRestLength = -1.0f; // applied when the rope is made
};

// Changes the length of the rope on the same object.
class RopeCursor final : public ComponentOf<RopeCursor> {
public:
  Ref<RopeComponent> rope;
  void ChangeLength(float length);
  static constexpr auto SceneSettings() { return std::tuple(&RopeCursor::rope); }
};

} // namespace Engine

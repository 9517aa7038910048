// A rope line: two pillars joined by a simulated rope, planted at a floor
// point, stretched towards a target while dragged, lifted for the drop, and
// coloured from the configured pillar and rope materials.
#pragma once
#include "Engine/Core/Transform.h"
#include "Engine/Physics/RopeComponent.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tween/Tween.h"
#include "Framework/_BaseController.h"

namespace Vexa {

class LineComponent final : public Engine::ComponentOf<LineComponent, _BaseController> {
public:
  // Squared distance under which a target counts as unchanged.
  static constexpr float kSameTargetSqr = 1e-10f;
  static constexpr float kDropHeight = 2.0f;
  static constexpr float kLiftSeconds = 1.0f;

  // Set in the template.
  Engine::Ref<Engine::Transform> m_TransRoot;
  Engine::Ref<Engine::Transform> m_TransStart;
  Engine::Ref<Engine::Transform> m_TransEnd;
  Engine::Ref<Engine::RopeCursor> m_RopeCursor;
  Engine::Ref<Engine::RopeComponent> m_Rope;
  // Run-time state.
  Engine::Vec3 m_OldPos{};
  Engine::Tween m_Tween;
  // Set in the template.
  Engine::Ref<Engine::MeshRenderer> m_PillarMesh1;
  Engine::Ref<Engine::MeshRenderer> m_PillarMesh2;
  Engine::Ref<Engine::MeshRenderer> m_RopeMesh;

  static constexpr auto SceneSettings() {
    return std::tuple(&LineComponent::m_TransRoot, &LineComponent::m_TransStart, &LineComponent::m_TransEnd,
                      &LineComponent::m_RopeCursor, &LineComponent::m_Rope, &LineComponent::m_OldPos,
                      &LineComponent::m_PillarMesh1, &LineComponent::m_PillarMesh2, &LineComponent::m_RopeMesh);
  }

  LineComponent() = default;
  // A copy takes the template settings (listed above); it has no lift running.
  LineComponent(const LineComponent& other);

  // Places the root and both pillars on `posSpawn`, sets the rope length and
  // the current materials. A lift still running on a reused line is stopped.
  void Init(Engine::Vec3 posSpawn);
  // Moves the far pillar to `posTarget`; the rope length follows only when
  // the target really moved.
  void MoveToTarget(Engine::Vec3 posTarget);
  // Rope length = its freshly recalculated rest length.
  void OnUpdateLength();
  // Completes any earlier lift, then lifts the root to the drop height.
  void TweenPrepareDrop();
  // Materials from the configuration; an index outside the list changes nothing.
  void SetPillarMat(int index);
  void SetRopeMat(int index);
  // Back to the pool.
  void OnDestroyMe();

  void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace Vexa

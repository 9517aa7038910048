// Rope line placement, length updates, lift and materials.
#include "Game/LineComponent.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Tween/Tweens.h"
#include "Framework/GameConfig.h"
#include "Framework/PrefabHelper.h"

namespace Vexa {

namespace {
// The material at `index`, or null (with one warning) when the list has none there.
std::shared_ptr<Engine::Material> MaterialAt(const std::vector<std::shared_ptr<Engine::Material>>& list, int index,
                                             const char* what, const Engine::Object* ctx) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)])
    return list[static_cast<std::size_t>(index)];
  Engine::Log::Warning(std::string("LineComponent: no ") + what + " material at index " + std::to_string(index), ctx);
  return nullptr;
}
} // namespace

LineComponent::LineComponent(const LineComponent& other) : ComponentOf(other) {}

void LineComponent::Init(Engine::Vec3 posSpawn) {
  m_Tween.Kill(false); // a lift left running on a pooled line would carry it off its new place
  transform().SetPosition(posSpawn);
  if (m_TransStart) m_TransStart->SetPosition(posSpawn);
  if (m_TransEnd) m_TransEnd->SetPosition(posSpawn);
  m_OldPos = posSpawn;
  OnUpdateLength();
  auto game = Game();
  SetPillarMat(game->pillarMat);
  SetRopeMat(game->ropeMat);
}

void LineComponent::MoveToTarget(Engine::Vec3 posTarget) {
  if (m_TransEnd) m_TransEnd->SetPosition(posTarget);
  const Engine::Vec3 moved = posTarget - m_OldPos;
  if (Engine::Dot(moved, moved) < kSameTargetSqr) return;
  m_OldPos = posTarget;
  OnUpdateLength();
  // The far pillar's collider is part of the line's body: it moves within it to where the pillar now stands.
  if (auto* physics = Engine::PhysicsSystem::Current()) physics->MoveColliders(gameObject());
}

void LineComponent::OnUpdateLength() {
  if (!m_Rope || !m_RopeCursor) return;
  const float rest = m_Rope->RecalculateRestLength();
  m_RopeCursor->ChangeLength(rest);
}

void LineComponent::TweenPrepareDrop() {
  m_Tween.Kill(true);
  m_Tween = Engine::Tweens::MoveY(transform(), kDropHeight, kLiftSeconds);
}

void LineComponent::SetPillarMat(int index) {
  auto config = Config();
  if (!config) return;
  auto material = MaterialAt(config->pillarMats, index, "pillar", this);
  if (!material) return;
  if (m_PillarMesh1) m_PillarMesh1->SetMaterial(material);
  if (m_PillarMesh2) m_PillarMesh2->SetMaterial(material);
}

void LineComponent::SetRopeMat(int index) {
  auto config = Config();
  if (!config) return;
  auto material = MaterialAt(config->ropeMats, index, "rope", this);
  if (material && m_RopeMesh) m_RopeMesh->SetMaterial(material);
}

void LineComponent::OnDestroyMe() { PrefabHelper::Destroy(&gameObject()); }

void LineComponent::OnCollisionEnter(const Engine::Collision&) { Engine::Log::Error("a", this); }


} // namespace Vexa

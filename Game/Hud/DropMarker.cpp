// Placing the landing mark under the object, hiding it once the level is over.
#include "Game/Hud/DropMarker.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Framework/Controllers.h"
#include "Game/GameController.h"

namespace Vexa {

void DropMarker::LateUpdate() {
  const GameController* game = Controllers::Get<GameController>();
  const Engine::Rigidbody* body = game ? game->m_ObjectDrop.Get() : nullptr;
  const bool show = body && game->GameState != GameState::GameOver && game->GameState != GameState::Init;
  if (auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(show);
  if (!show) return;
  const Engine::Vec3 p = body->transform().position();
  transform().SetPosition({p.x, kHeight, p.z});
}

} // namespace Vexa

// Placing the floor rings: the floor point projected to the screen, the
// ring's size from the projected radius.
#include "Game/Hud/FloorMark.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Framework/Controllers.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/_BaseController.h"
#include "Game/GameController.h"

#include <cmath>

namespace Vexa {

// When the result is false, point is left as it was, so callers must not read it.
bool FloorMark::MarkedPoint(Engine::Vec3& point) const {
  const GameController* game = Controllers::Get<GameController>();
  if (!game) return false;
  if (m_Kind == Kind::Contact) {
    if (game->GameState != GameState::GameOver || !game->m_HasFloorContact) return false;
    // Height is set to 0, the floor plane, whatever the contact's own height.
    point = {game->m_FloorContact.x, 0, game->m_FloorContact.z};
    return true;
  }
  const Engine::Rigidbody* body = game->m_ObjectDrop.Get();
  if (!body || (game->GameState != GameState::Playing && game->GameState != GameState::Prepare)) return false;
  if (!body->isKinematic()) return false; // released: it falls where the ring was
  const Engine::Vec3 p = body->transform().position();
  point = {p.x, 0, p.z};
  return true;
}

void FloorMark::LateUpdate() {
  Engine::RectTransform* ring = m_Ring.Get();
  if (!ring) return;
  Engine::Vec3 point;
  GamePlayGroup* gamePlay = _BaseController::GamePlay();
  Engine::Camera* camera = gamePlay ? gamePlay->mainCamera.Get() : nullptr;
  const Engine::Canvas* canvas = ring->canvas();
  // The order matters: MarkedPoint runs last, so show being true means point has been filled in.
  const bool show = camera && canvas && MarkedPoint(point);
  // Compares first, so SetActive is called only on a change.
  if (ring->gameObject().activeSelf() != show) ring->gameObject().SetActive(show);
  if (!show) return;
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const Engine::Vec3 centre = camera->WorldToScreenPoint(point);
  // A second floor point, one radius away along x, is projected to measure the ring on screen. If
  // the two land 90 pixels apart at a canvas scale of 2, the diameter is 2 * 90 / 2 = 90 canvas
  // units.
  const Engine::Vec3 side = camera->WorldToScreenPoint({point.x + kRadius, 0, point.z});
  const float diameter = 2 * std::fabs(side.x - centre.x) / scale;
  // Dividing by scale turns screen pixels into canvas units; this relies on the ring being
  // anchored at the canvas's bottom-left corner.
  ring->SetAnchoredPosition({centre.x / scale, centre.y / scale});
  ring->SetSizeDelta({diameter, diameter * 0.7f}); // the floor seen at a slant
}

} // namespace Vexa

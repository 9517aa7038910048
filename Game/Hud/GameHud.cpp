// The HUD's per-frame work: the safe area, the level text, the icon shake,
// the hint's animation and the verdict texts. Texts change only when what
// they show changes, so a steady frame allocates nothing.
#include "Game/Hud/GameHud.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/_BaseController.h"
#include "Game/GameController.h"
#include "Helpers/InputHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vexa {

namespace {
// Drives the HUD by polling: Start hooks up the two buttons, then Update fits the safe area and,
// once a controller is found, hands it to ShowLevel, Shake, Hint and Verdict, which only read its
// state. Transitions are found by comparing with values kept from the frame before, such as the
// last line count and whether the game was over. ShowLevel and Verdict share the shown level,
// which stands still during game over so the verdict names the level just played.
constexpr float kPi = 3.14159265f;

// Eases from 0 to 1 with zero slope at both ends; the clamp lets callers pass times before or
// after their phase and get a steady 0 or 1.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
} // namespace

void GameHud::Start() {
  if (m_ButtonRestart) m_ButtonRestart->onClick().AddListener([] { EventController::RaiseEvent(EventList::GamePlay::RESTART); });
  if (m_PanelTap) m_PanelTap->onClick().AddListener([] {
      // The loss panel's tap is the same as Next: the level again.
      const GameController* game = Controllers::Get<GameController>();
      // The try-again object being active is what tells a loss from a win here, so a tap in any
      // other state raises nothing.
      if (game && game->GameState == GameState::GameOver && game->m_TryAgainObj && game->m_TryAgainObj->activeSelf())
        EventController::RaiseEvent(EventList::GamePlay::RESTART);
    });
  // The resting x is taken once; Shake offsets from it rather than from the current position, so
  // repeated shakes can't make the icons drift.
  if (m_Icons) m_iconsX = m_Icons->anchoredPosition().x;
}

void GameHud::Update() {
  FitSafeArea();
  const GameController* game = Controllers::Get<GameController>();
  if (!game) return;
  const float dt = Engine::Time::deltaTime();
  ShowLevel(*game);
  Shake(*game, dt);
  Hint(*game, dt);
  Verdict(*game);
}

void GameHud::FitSafeArea() {
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  const Engine::Rect safe = Engine::Screen::safeArea();
  for (auto& area : m_SafeAreas) {
    if (!area) continue;
    area->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    area->SetSizeDelta({0, 0});
    area->SetAnchoredPosition({0, 0});
  }
}

void GameHud::ShowLevel(const GameController& game) {
  if (game.GameState == GameState::GameOver) return; // a win has raised the level already
  const int level = _BaseController::PlayerData()->level;
  // Saved levels count from 0. The largest int is shown as it is, since adding 1 would overflow.
  const int shown = level < 0 ? 0 : (level < 2147483647 ? level + 1 : level);
  if (shown == m_shownLevel) return;
  m_shownLevel = shown;
  if (m_TextLevel) m_TextLevel->SetText("Level " + std::to_string(shown));
}

void GameHud::Shake(const GameController& game, float dt) {
  // A press on a developer panel drawn over the game (which then holds the
  // input) is not a press on the game.
  const bool pressed = !Engine::EventSystem::InputHeld() && InputHelper::IsClickDown();
  const bool allUsed = game.m_CurrentCountLine >= game.m_LineBudget;
  if (game.GameState == GameState::Playing && allUsed &&
      ((pressed && !m_wasPressed) || m_lastCount < game.m_LineBudget))
    m_shake = kShakeSeconds;
  m_wasPressed = pressed;
  m_lastCount = game.m_CurrentCountLine;
  m_shake = std::max(0.0f, m_shake - dt);
  if (!m_Icons) return;
  const float offset = m_shake > 0 ? std::sin(m_shake * 60.0f) * 12.0f * (m_shake / kShakeSeconds) : 0.0f;
  const Engine::Vec2 at = m_Icons->anchoredPosition();
  m_Icons->SetAnchoredPosition({m_iconsX + offset, at.y});
}

void GameHud::HintGesture(Engine::Vec3 object, int index, Engine::Vec3& from, Engine::Vec3& to) {
  const float z = object.z + (index == 0 ? -0.3f : 0.3f);
  from = {object.x - 1.6f, 0, z};
  to = {object.x + 1.6f, 0, z};
}

void GameHud::Hint(const GameController& game, float dt) {
  const bool firstLevel = _BaseController::PlayerData()->level == 0 && game.GameState == GameState::Playing;
  if (m_TextGoal && m_TextGoal->gameObject().activeSelf() != firstLevel) m_TextGoal->gameObject().SetActive(firstLevel);
  if (!m_Hint) return;
  const bool show = firstLevel && game.m_CurrentCountLine < kHintLines && game.m_ObjectDrop;
  m_Hint->gameObject().SetActive(show);
  if (!show) {
    m_hintTime = 0;
    return;
  }
  GamePlayGroup* gamePlay = _BaseController::GamePlay();
  Engine::Camera* camera = gamePlay ? gamePlay->mainCamera.Get() : nullptr;
  const Engine::Canvas* canvas = m_Hint->canvas();
  if (!camera || !canvas) return;
  m_hintTime = std::fmod(m_hintTime + dt, kHintCycleSeconds);
  // Press beside the object, drag under it to its other side, lift, again;
  // then the same for the second line.
  Engine::Vec3 from, to;
  HintGesture(game.m_ObjectDrop->transform().position(), game.m_CurrentCountLine, from, to);
  const Engine::Vec3 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(to);
  const float t = m_hintTime;
  const float along = Smooth((t - 0.5f) / 1.2f);
  const float press = t < 0.5f ? Smooth(t / 0.3f) : (t < 1.9f ? 1.0f : 1.0f - Smooth((t - 1.9f) / 0.3f));
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  const float lift = (1.0f - press) * 18.0f;
  m_Hint->SetAnchoredPosition({(a.x + (b.x - a.x) * along) / scale, (a.y + (b.y - a.y) * along) / scale - 6.0f - lift});
  const float size = 1.0f - 0.12f * press;
  m_Hint->transform().SetLocalScale({size, size, 1});
}

void GameHud::Verdict(const GameController& game) {
  const bool over = game.GameState == GameState::GameOver;
  if (over && !m_wasOver) {
    const bool won = game.m_NextObj && game.m_NextObj->activeSelf();
    if (m_TextVerdict && won) m_TextVerdict->SetText("Level " + std::to_string(m_shownLevel) + " clear");
    // A win goes on to the next level, a loss plays the same one again.
    if (m_TextNext) m_TextNext->SetText(won ? "NEXT" : "RETRY");
  }
  const bool retryAnywhere = over && game.m_TryAgainObj && game.m_TryAgainObj->activeSelf();
  if (m_PanelTap && m_PanelTap->gameObject().activeSelf() != retryAnywhere)
    m_PanelTap->gameObject().SetActive(retryAnywhere);
  m_wasOver = over;
}


} // namespace Vexa

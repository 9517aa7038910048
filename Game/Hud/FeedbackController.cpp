// The banner's pop, the coin's flight and the counter's pop, and the camera
// shake, each a timer run down by the frame's game time.
#include "Game/Hud/FeedbackController.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Ui/Canvas.h"
#include "Framework/Controllers.h"
#include "Framework/EventList.h"
#include "Game/GameController.h"
#include "Helpers/InputHelper.h"

#include <algorithm>
#include <cmath>

namespace Vexa {

namespace {
// Overshoots a little before settling at 1.
float OutBack(float t) {
  // Shifting t to -1..0 makes both ends exact: input 0 gives 1 + 1 * (-2.7 + 1.7) = 0 and input 1
  // gives 1. The peak is about 1.10, near input 0.58.
  t = std::clamp(t, 0.0f, 1.0f) - 1;
  constexpr float s = 1.7f;
  return 1 + t * t * ((s + 1) * t + s);
}

Engine::Vec2 Centre(const Engine::RectTransform& r) {
  const Engine::Rect rect = r.ScreenRect();
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}
} // namespace

void FeedbackController::LocateController() { Controllers::Add<FeedbackController>(this); }

void FeedbackController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
  // While feedback is off the event is dropped whole, so neither the timers nor m_Released change.
  if (!Game()->playFeedback) return;
  if (gameEvent == EventList::GamePlay::REWARD_CLAIMED) {
    const Engine::Vec3 press = InputHelper::GetClickScreenPos();
    m_CoinFrom = {press.x, press.y};
    m_CoinTime = 0;
    m_PopTime = kPopSeconds;
  } else if (gameEvent == EventList::GamePlay::LINES_RISE) {
    // Disarms the shake, so collisions before the next release are ignored.
    m_Released = false;
  } else if (gameEvent == EventList::GamePlay::OBJECT_RELEASED) {
    m_Released = true;
  } else if (gameEvent == EventList::GamePlay::COLLISION && m_Released) {
    // The first landing after the release; a heavier object shakes more.
    m_Released = false;
    const Vexa::GameController* game = Controllers::Get<Vexa::GameController>();
    const float mass = game && game->m_ObjectDrop ? game->m_ObjectDrop->mass : 1.0f;
    // A mass of 5 gives 0.1; from 9 upwards the cap of 0.18 holds.
    m_ShakeSize = std::min(kMaxShake, mass * kShakePerKg);
    // The rest position is taken only when no shake is running. A landing during a shake would
    // otherwise store a displaced camera as its base. Setting m_CameraSet as well lets CameraShake
    // tell a later outside move from its own.
    if (m_Shake <= 0 && m_Camera) m_CameraBase = m_CameraSet = m_Camera->transform().position();
    m_Shake = kShakeSeconds;
  }
  (void)param;
}

void FeedbackController::BehaviourUpdate(float deltaTime) {
  const bool play = Game()->playFeedback;
  // With feedback off, each effect gets a step as long as its whole run, so it ends at its rest
  // state instead of freezing halfway. The coin needs two calls, one to end the flight and one to
  // end the pop.
  Banner(play ? deltaTime : kBannerSeconds);
  Coin(play ? deltaTime : kCoinSeconds + kPopSeconds);
  CameraShake(play ? deltaTime : kShakeSeconds);
}

void FeedbackController::Banner(float dt) {
  const Vexa::GameController* game = Controllers::Get<Vexa::GameController>();
  const bool over = game && game->GameState == GameState::GameOver;
  // Restarts only on the change into GameOver, not on each frame spent there.
  if (over && !m_WasOver) m_BannerTime = 0;
  m_WasOver = over;
  if (!m_Banner || m_BannerTime >= kBannerSeconds) return;
  m_BannerTime = std::min(kBannerSeconds, m_BannerTime + dt);
  // Scale runs from 0.6 through about 1.04 at the overshoot to exactly 1.
  const float s = 0.6f + 0.4f * OutBack(m_BannerTime / kBannerSeconds);
  m_Banner->transform().SetLocalScale({s, s, 1});
}

void FeedbackController::Coin(float dt) {
  // Flight and pop run one after the other: this branch returns before the pop code, even on the
  // call that lands the coin.
  if (m_CoinTime < kCoinSeconds) {
    m_CoinTime = std::min(kCoinSeconds, m_CoinTime + dt);
    Engine::RectTransform* coin = m_Coin.Get();
    const Engine::Canvas* canvas = coin ? coin->canvas() : nullptr;
    if (!coin || !canvas || !m_GoldCounter || !m_GoldCounter->gameObject().activeInHierarchy()) {
      // With nothing to fly or nowhere to fly to, the flight ends at once and falls into the
      // landing code below.
      m_CoinTime = kCoinSeconds;
    } else {
      const auto* counter = m_GoldCounter->gameObject().GetComponent<Engine::RectTransform>();
      const Engine::Vec2 to = counter ? Centre(*counter) : m_CoinFrom;
      // Eases in and out: a quarter of the time covers about 0.16 of the way.
      const float t = m_CoinTime / kCoinSeconds, eased = t * t * (3 - 2 * t);
      const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
      // Along a low arc, from the press to the counter.
      const Engine::Vec2 at = m_CoinFrom + (to - m_CoinFrom) * eased + Engine::Vec2{0, 120 * scale * std::sin(t * 3.14159265f)};
      coin->gameObject().SetActive(m_CoinTime < kCoinSeconds);
      // The path is computed in screen pixels, while the anchored position is in canvas units,
      // hence the division. The arc's 120 was multiplied by scale, so its height stays 120 canvas
      // units.
      coin->SetAnchoredPosition(at * (1.0f / scale));
    }
    if (m_CoinTime >= kCoinSeconds) {
      if (m_Coin) m_Coin->gameObject().SetActive(false);
      m_PopTime = 0;
    }
    return;
  }
  if (m_PopTime >= kPopSeconds || !m_GoldCounter) return;
  m_PopTime = std::min(kPopSeconds, m_PopTime + dt);
  // Half a sine wave, largest at 1.35 midway. The last step uses a plain 1 because the rounded
  // sine need not be exactly zero.
  const float s = m_PopTime < kPopSeconds ? 1 + 0.35f * std::sin(m_PopTime / kPopSeconds * 3.14159265f) : 1.0f;
  m_GoldCounter->transform().SetLocalScale({s, s, 1});
}

void FeedbackController::CameraShake(float dt) {
  if (m_Shake <= 0 || !m_Camera) return;
  Engine::Transform& t = m_Camera->transform();
  // The layout may have framed the camera again meanwhile: shake about where it put it.
  if (t.position() != m_CameraSet) m_CameraBase = t.position();
  m_Shake = std::max(0.0f, m_Shake - dt);
  // The size falls with the square of the time left: halfway through, a quarter remains.
  const float left = m_Shake / kShakeSeconds, phase = (kShakeSeconds - m_Shake) * 55.0f;
  const float size = m_ShakeSize * left * left;
  // The last step puts the camera back on its base exactly, leaving no offset behind.
  m_CameraSet = m_Shake > 0 ? m_CameraBase + Engine::Vec3{std::sin(phase) * size, std::sin(phase * 1.3f + 1) * size, 0}
                            : m_CameraBase;
  t.SetPosition(m_CameraSet);
}

} // namespace Vexa

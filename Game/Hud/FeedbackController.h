// Feedback a player feels, on game time and allocating nothing per frame:
// the win or loss banner pops in, a claimed reward's gold flies from the
// press to the gold counter, which then pops, and an object landing on the
// floor shakes the camera a little, more for a heavier one. All of it stays
// still while the game's playFeedback is off (the solver's runs).
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

namespace Vexa {

class FeedbackController final : public Engine::ComponentOf<FeedbackController, _BaseController>,
                                 public IController,
                                 public IEventListener,
                                 public IEventUpdate {
public:
  static constexpr float kBannerSeconds = 0.35f;
  static constexpr float kCoinSeconds = 0.6f;
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kShakeSeconds = 0.4f;
  // Metres of shake per kilogram landing, and the most it shakes.
  static constexpr float kShakePerKg = 0.02f;
  static constexpr float kMaxShake = 0.18f;

  // Scene settings.
  Engine::Ref<Engine::RectTransform> m_Banner;
  Engine::Ref<Engine::RectTransform> m_Coin; // a gold disc on the canvas, hidden until it flies
  Engine::Ref<Engine::Text> m_GoldCounter;
  Engine::Ref<Engine::Camera> m_Camera;
  static constexpr auto SceneSettings() {
    return std::tuple(&FeedbackController::m_Banner, &FeedbackController::m_Coin, &FeedbackController::m_GoldCounter,
                      &FeedbackController::m_Camera);
  }

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourUpdate(float deltaTime) override;

  // Read by tests: whether the camera is shaking.
  bool Shaking() const { return m_Shake > 0; }

private:
  void Banner(float dt);
  void Coin(float dt);
  void CameraShake(float dt);

  bool m_WasOver = false;
  float m_BannerTime = kBannerSeconds;
  float m_CoinTime = kCoinSeconds;
  float m_PopTime = kPopSeconds;
  Engine::Vec2 m_CoinFrom{};
  float m_Shake = 0;      // seconds of shake left
  float m_ShakeSize = 0;  // metres at its start
  Engine::Vec3 m_CameraBase{};
  Engine::Vec3 m_CameraSet{};
  bool m_Released = false;
};

} // namespace Vexa

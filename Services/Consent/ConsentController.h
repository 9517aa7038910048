// The consent screen: asked by the event controller's wake-up, it lets the
// game start at once when the player has consented before, otherwise shows
// the panel (privacy-policy link, accept button) and lets the game start on
// accept; later the player may ask for it again and answer anew. Its own
// update turns the loading indicator.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Button.h"
#include "Framework/ConsentGate.h"
#include "Services/Consent/IConsentService.h"

#include <functional>
#include <memory>

namespace Vexa {

class ConsentController final : public Engine::ComponentOf<ConsentController>, public IConsentGate {
public:
  // Degrees per second of real time the loading indicator turns.
  static constexpr float kLoadingDegreesPerSecond = 150.0f;

  ConsentController() = default;
  // A copy takes the scene settings only.
  ConsentController(const ConsentController& other);

  // Scene settings.
  Engine::Ref<Engine::GameObject> canvasConsent;
  Engine::Ref<Engine::GameObject> loadingObj;
  Engine::Ref<Engine::GameObject> panelConsent;
  Engine::Ref<Engine::Button> btnConsentURL;
  Engine::Ref<Engine::Button> btnAccept;
  Engine::Ref<Engine::Button> btnDecline; // shown only when the player asks again
  static constexpr auto SceneSettings() {
    return std::tuple(&ConsentController::canvasConsent, &ConsentController::loadingObj, &ConsentController::panelConsent,
                      &ConsentController::btnConsentURL, &ConsentController::btnAccept, &ConsentController::btnDecline);
  }

  // `config` is not read; `onGetDone` runs exactly once, when consent is known.
  void StartGetConsent(std::shared_ptr<ServicesConfig> config, std::function<void()> onGetDone) override;
  // Shows the panel again, with a decline button, for a player who wants to
  // change the answer: accepting stores the consent, declining forgets it
  // (the next start asks again); `onAnswer` gets the answer, once.
  void AskAgain(std::function<void(bool accepted)> onAnswer);
  bool IsAsking() const;
  // Turns the loading indicator about its backward axis, clockwise on screen.
  void Update() override;

private:
  void Accept(const std::function<void()>& onGetDone);

  std::shared_ptr<IConsentService> m_ConsentService;
  bool m_IsDone = false;
};

} // namespace Vexa

// The consent flow: check, show the panel when needed, open the privacy page,
// accept once; and the loading indicator's turn.
#include "Services/Consent/ConsentController.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Application.h"
#include "Services/Consent/ConsentMock.h"
#include "Services/ServiceSettings.h"

namespace Vexa {

namespace {
// Shows and hides the consent objects and passes the answer to the consent service and the waiting
// caller. StartGetConsent either goes straight to Accept or wires the accept button to it.
// AskAgain rewires the same button for a new answer that bypasses Accept and its once-only flag.
// Scene references may be empty, so they are checked before use.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (Engine::GameObject* go = object.Get()) go->SetActive(active);
}
} // namespace

ConsentController::ConsentController(const ConsentController& other)
    : ComponentOf<ConsentController>(other), IConsentGate(other) {}


void ConsentController::StartGetConsent(std::shared_ptr<ServicesConfig>, std::function<void()> onGetDone) {
  SetActive(canvasConsent, true);
  SetActive(panelConsent, false);
  SetActive(loadingObj, true);
  m_ConsentService = std::make_shared<ConsentMock>();
  // A raw this is enough here because ConsentMock calls back before CheckConsent returns. The
  // accept handler below runs later, so it holds a Ref and does nothing once the component is
  // gone.
  m_ConsentService->CheckConsent([this, onGetDone](bool isHaveConsent) {
    if (isHaveConsent) {
      Accept(onGetDone);
      return;
    }
    SetActive(panelConsent, true);
    SetActive(loadingObj, false);
    if (Engine::Button* privacy = btnConsentURL.Get()) {
      privacy->onClick().RemoveAllListeners();
      privacy->onClick().AddListener([] { Engine::Application::OpenURL(ServiceSettings::PrivacyPolicyUrl()); });
    }
    if (Engine::Button* accept = btnAccept.Get()) {
      accept->onClick().RemoveAllListeners();
      Engine::Ref<ConsentController> self(this);
      accept->onClick().AddListener([self, onGetDone] {
        if (ConsentController* consent = self.Get()) consent->Accept(onGetDone);
      });
    }
  });
}

void ConsentController::AskAgain(std::function<void(bool accepted)> onAnswer) {
  // The answer handler uses the service without a null check, so it must exist even if
  // StartGetConsent has not run.
  if (!m_ConsentService) m_ConsentService = std::make_shared<ConsentMock>();
  SetActive(canvasConsent, true);
  SetActive(panelConsent, true);
  SetActive(loadingObj, false);
  Engine::Ref<ConsentController> self(this);
  auto answer = [self, onAnswer](bool accepted) {
    ConsentController* consent = self.Get();
    // The first answer hides the canvas, so a second click stops here; this is what limits
    // onAnswer to one call.
    if (!consent || !consent->IsAsking()) return;
    if (accepted) consent->m_ConsentService->SetAcceptConsent();
    else consent->m_ConsentService->RevokeConsent();
    if (Engine::Button* decline = consent->btnDecline.Get()) decline->gameObject().SetActive(false);
    SetActive(consent->canvasConsent, false);
    if (onAnswer) onAnswer(accepted);
  };
  if (Engine::Button* accept = btnAccept.Get()) {
    accept->onClick().RemoveAllListeners();
    accept->onClick().AddListener([answer] { answer(true); });
  }
  if (Engine::Button* decline = btnDecline.Get()) {
    decline->gameObject().SetActive(true);
    decline->onClick().RemoveAllListeners();
    decline->onClick().AddListener([answer] { answer(false); });
  }
}

// Looks only at the canvas, so it is also true while the start-up question or its loading
// indicator is showing.
bool ConsentController::IsAsking() const { return canvasConsent && canvasConsent->activeSelf(); }

// Records consent, hides the screen and resumes the game, once.
void ConsentController::Accept(const std::function<void()>& onGetDone) {
  if (m_IsDone) return;
  // Set before the callback runs, so a repeated click or a call from inside the callback returns
  // above.
  m_IsDone = true;
  m_ConsentService->SetAcceptConsent();
  SetActive(canvasConsent, false);
  if (onGetDone) onGetDone();
}

void ConsentController::Update() {
  if (Engine::GameObject* loading = loadingObj.Get()) {
    Engine::Transform& t = loading->transform();
    // Unscaled time keeps the indicator turning while the game's time scale is 0. A frame of 0.02
    // s turns it by 150 * 0.02 = 3 degrees.
    const float degrees = kLoadingDegreesPerSecond * Engine::Time::unscaledDeltaTime();
    t.SetLocalRotation(t.localRotation() * Engine::Quat::AngleAxis(degrees, Engine::Vec3::Back()));
  }
}

} // namespace Vexa

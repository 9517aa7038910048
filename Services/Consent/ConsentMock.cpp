// The consent flag in the platform preferences.
#include "Services/Consent/ConsentMock.h"

#include "Engine/Prefs/PlayerPrefs.h"

namespace Vexa {

// Treats the presence of one preferences key as the answer: CheckConsent passes on what
// IsHaveConsent finds, and accepting or revoking writes or deletes that key for later checks to
// see.
void ConsentMock::CheckConsent(std::function<void(bool)> onConsentState) {
  const bool r = IsHaveConsent();
  if (onConsentState) onConsentState(r);
}

bool ConsentMock::IsHaveConsent() { return Engine::PlayerPrefs::HasKey(IS_ACCEPT_CONSENT); }

void ConsentMock::SetAcceptConsent() {
  Engine::PlayerPrefs::SetInt(IS_ACCEPT_CONSENT, 1);
  Engine::PlayerPrefs::Save();
}

void ConsentMock::RevokeConsent() {
  Engine::PlayerPrefs::DeleteKey(IS_ACCEPT_CONSENT);
  Engine::PlayerPrefs::Save();
}

} // namespace Vexa

// Consent kept in the platform preferences: "IS_ACCEPT_CONSENT" present means
// accepted (whatever its value); accepting stores 1 and saves at once, a
// revoked consent deletes it.
#pragma once
#include "Services/Consent/IConsentService.h"

#include <string_view>

namespace Vexa {

class ConsentMock final : public IConsentService {
public:
  static constexpr std::string_view IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";

  // Answers synchronously.
  void CheckConsent(std::function<void(bool)> onConsentState) override;
  bool IsHaveConsent() override;
  void SetAcceptConsent() override;
  // Deletes the key and saves at once.
  void RevokeConsent() override;
};

} // namespace Vexa

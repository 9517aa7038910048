// Whether the player has consented, and recording it. Operations in slot order.
#pragma once
#include <functional>

namespace Vexa {

class IConsentService {
public:
  virtual ~IConsentService() = default;
  virtual void CheckConsent(std::function<void(bool)> onConsentState) = 0; // 0
  virtual bool IsHaveConsent() = 0;                                        // 1
  virtual void SetAcceptConsent() = 0;                                     // 2
  // Forgets the consent: the next start asks again.
  virtual void RevokeConsent() = 0;                                        // 3
};

} // namespace Vexa

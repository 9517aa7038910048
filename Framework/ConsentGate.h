// What the event controller's wake-up waits on when the scene holds one: a
// component (the consent controller) that runs the one-time consent flow and
// calls back once the player has agreed.
#pragma once
#include <functional>

namespace Vexa {

class IConsentGate {
public:
  virtual ~IConsentGate() = default;
  // Reads what the flow needs (the services configuration) and starts it;
  // `onGetDone` runs once consent is given.
  virtual void WaitForConsent(std::function<void()> onGetDone) = 0;
};

} // namespace Vexa
